// The bolt list: purchased fasteners summed by part number, and bolts set against nuts by thread.
#include <fmt/core.h>

#include <tuple>
#include <unordered_map>

#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "intake/baglanti/baglanti.h"

namespace morvel::baglanti {
namespace {

// Makes the bolt list from purchase groups: each group's first name is parsed, unwanted kinds drop
// out, and the rest become rows with summed quantity and weight. The sorted rows are then summed
// by thread, to set bolts against nuts. Quantities come from `etkin_miktar`, which must be
// computed beforehand. Rows point to items of the Bom, which must therefore outlive them.
constexpr int ADET_BASAMAGI = 3;
constexpr int KG_BASAMAGI = 2;

// Ties a kind to its counter, so that sorting and summing share one table.
struct AnaTur {
  std::string_view tur;
  double DisOzeti::*sayac;
};

/// In the order of the list.
constexpr AnaTur ANA_TURLER[] = {{CIVATA, &DisOzeti::civata}, {SOMUN, &DisOzeti::somun}, {PUL, &DisOzeti::pul}};

/// The kind's place in ANA_TURLER; behind them all for any other kind.
std::size_t tur_sirasi(const Baglanti& baglanti) {
  return static_cast<std::size_t>(std::ranges::find(ANA_TURLER, baglanti.tur, &AnaTur::tur) - std::begin(ANA_TURLER));
}

// Must hold before tur_sirasi may index ANA_TURLER, since any other kind yields 3, one past the
// end.
bool ana_turden(const Baglanti& baglanti) { return tur_sirasi(baglanti) < std::size(ANA_TURLER); }

// Kinds that a profile names itself always enter; only DIGER is narrowed, to four sub-types.
bool listeye_girer(const Baglanti& baglanti) {
  return baglanti.tur != DIGER || text::is_one_of(baglanti.tip, {"Perçin", "Pim", "Segman", "Kopilya"});
}

// Needs at least one item. An unknown weight adds 0, so `kg` may cover only some of the items.
CivataSatiri satir_yap(Baglanti baglanti, const std::vector<const Kalem*>& kalemler) {
  const auto yeri = [](const Kalem* kalem) { return kalem->ebeveyn ? kalem->ebeveyn->ad : "(kök)"; };
  return {.baglanti = std::move(baglanti),
          .kalem = kalemler.front(),
          .adet = order::sum(kalemler, &Kalem::etkin_miktar),
          .kg = order::sum(kalemler, [](const Kalem* kalem) { return kalem->toplam_kg().value_or(0); }),
          .yerler = order::distinct(kalemler, yeri)};
}

std::vector<DisOzeti> dis_ozeti(const std::vector<CivataSatiri>& satirlar) {
  OrderedMap<std::string, DisOzeti> ozetler;
  // Kept apart from the summaries to sort them by number: as text, "M12" would come before "M8".
  // The first row of a thread sets its diameter.
  OrderedMap<std::string, double> caplar;
  for (const CivataSatiri& satir : satirlar) {
    const Baglanti& baglanti = satir.baglanti;
    if (baglanti.dis.empty()) continue;
    caplar.try_emplace(baglanti.dis, baglanti.cap.value_or(0));
    DisOzeti& ozet = ozetler.try_emplace(baglanti.dis, DisOzeti{baglanti.dis}).first->second;
    const auto sayac = ana_turden(baglanti) ? ANA_TURLER[tur_sirasi(baglanti)].sayac : &DisOzeti::diger;
    ozet.*sayac += satir.adet;
  }
  return order::sorted(std::move(ozetler).values(), [&](const DisOzeti& ozet) { return caplar.at(ozet.dis); });
}

}  // namespace

// The order of the cells is that of the report's columns. Rounding happens only here, so the sums
// by thread use the full figures.
Row CivataSatiri::hucreler() const {
  return {baglanti.tur,
          baglanti.tip,
          baglanti.standart,
          baglanti.olcu,
          baglanti.dis,
          baglanti.cap,
          baglanti.boy,
          baglanti.sinif,
          baglanti.kaplama,
          kalem->kaplama,
          kalem->objekt_id,
          kalem->rev,
          num::round(adet, ADET_BASAMAGI),
          num::round(kg, KG_BASAMAGI),
          kalem->ad,
          kalem->norm,
          text::join(yerler, "; ")};
}

std::string DisOzeti::not_() const {
  // With 10 bolts and 12 nuts the note tells of 2 extra nuts; with 12 and 10, of 2 bolts without
  // one.
  if (civata == 0 || somun == 0 || civata == somun) return {};
  if (somun > civata) return fmt::format("{:g} somun fazla", somun - civata);
  return fmt::format("{:g} cıvata somunsuz (dişli delik / kaynak somunu olabilir)", civata - somun);
}

Row DisOzeti::hucreler() const { return {dis, civata, somun, pul, diger, not_()}; }

CivataListesi civata_listesi(Bom& bom, const profil::Profil& profil) {
  return civata_listesi(bom, satinalma_gruplari(bom), profil);
}

CivataListesi civata_listesi(Bom& bom, std::span<const SatinalmaGrubu> gruplar, const profil::Profil& profil) {
  std::vector<CivataSatiri> satirlar;
  // Many parts bear one name, and a name takes many patterns to read: each is read once.
  std::unordered_map<std::string_view, Baglanti> okunanlar;
  for (const SatinalmaGrubu& grup : gruplar) {
    const std::vector<const Kalem*>& kalemler = grup.kalemler;
    const Kalem& ilk = *kalemler.front();
    // The keys view the items' own names, which must not change during the loop.
    auto okunan = okunanlar.find(ilk.ad);
    if (okunan == okunanlar.end()) okunan = okunanlar.emplace(ilk.ad, baglanti_ayristir(ilk.ad, profil)).first;
    // A copy, because the row moves its record away while a later group of the same name may still
    // need the stored one.
    Baglanti baglanti = okunan->second;
    if (!listeye_girer(baglanti)) continue;
    if (!baglanti.taninan && ana_turden(baglanti)) {
      bom.uyar("BAGLANTI", ilk, "Bağlantı elemanı açıklaması standart kalıba uymadı; alanlar kısmen boş");
    }
    satirlar.push_back(satir_yap(std::move(baglanti), kalemler));
  }

  // A missing diameter or length sorts as 0, ahead of the known ones of its kind.
  order::sort_large(satirlar, [](const CivataSatiri& satir) {
    const Baglanti& baglanti = satir.baglanti;
    return std::tuple(tur_sirasi(baglanti), baglanti.cap.value_or(0), baglanti.boy.value_or(0),
                      std::string_view(baglanti.standart));
  });
  // Has to come before the rows are moved into the result.
  std::vector<DisOzeti> ozet = dis_ozeti(satirlar);
  return {std::move(satirlar), std::move(ozet)};
}

}  // namespace morvel::baglanti
