// The bodies cross to the job as one compound, and its findings come back as a record.
#include "cad/kernel/kovexcore/assembly/girisim.h"

#include <algorithm>

#include "base/clock.h"
#include "base/number.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"
#include "cad/kernel/kovexcore/solid/on_eleme.h"
#include "cad/kovexworker/kovexworker.h"

namespace morvel::kovexcore {
namespace {

/// One slow boolean can outlast the job's own limit; the worker is stopped this much later.
constexpr double EK_BEKLEME_S = 20;

// Decimals kept in a finding's volume and box corners. The threshold is compared before rounding.
constexpr int BASAMAK = 6;

using Cift = std::pair<std::size_t, std::size_t>;

// With ad "A" and ic "B" this gives "A (B)"; an empty ic leaves "A" alone.
std::string gorunen_ad(const GovdeKaydi& govde) {
  return govde.ic.empty() ? govde.ad : fmt::format("{} ({})", govde.ad, govde.ic);
}

// Reads the keys that girisim_denetle writes, so the two must change together. Settings left out
// take the defaults, and without "duranlar" no body counts as standing still.
GirisimAyari ayari_oku(const Json& oz) {
  return {.esik = json::if_present(oz, "esik").real_or(GIRISIM_ESIK),
          .cift_siniri = json::if_present(oz, "cift_siniri").integer_or(GIRISIM_CIFT_SINIRI),
          .sure = json::if_present(oz, "sure").real_or(GIRISIM_SURE),
          .duranlar = oz.value("duranlar", std::vector<bool>())};
}

// The inverse of the to_json functions below: a null "kutu" becomes an empty optional again, and
// the corners are read as [min, max].
GirisimSonucu sonucu_oku(const Json& kayit) {
  GirisimSonucu sonuc{.tamami = json::flag(kayit, "tamami"),
                      .cift = json::integer(kayit, "cift"),
                      .denetlenen = json::integer(kayit, "denetlenen")};
  const auto kose = [](const Json& nokta) { return Vec3{nokta.at(0), nokta.at(1), nokta.at(2)}; };
  for (const Json& girisim : json::list(kayit, "girisimler")) {
    const Json& sinir = json::at(girisim, "kutu");
    sonuc.girisimler.push_back(
        {.a = girisim.at("a"),
         .b = girisim.at("b"),
         .ad_a = json::text(girisim, "adA"),
         .ad_b = json::text(girisim, "adB"),
         .hacim_mm3 = json::real(girisim, "hacim_mm3"),
         .kutu = sinir.is_null() ? std::nullopt : std::optional(Box3{kose(sinir.at(0)), kose(sinir.at(1))})});
  }
  return sonuc;
}

// Compares each pair of boxes once, with a < b, so four bodies take six comparisons. The margin
// keeps near misses as candidates; the boolean then decides. Pairs come out ordered by a, then b,
// which is also the order in which a limit cuts them off.
std::vector<Cift> aday_ciftler(const Sekiller& govdeler) {
  std::vector<Bnd_Box> kutular;
  for (const TopoDS_Shape& govde : govdeler)
    kutular.emplace_back(kutu(govde, /*ucgenden=*/false)).Enlarge(ON_ELEME_PAY);

  std::vector<Cift> ciftler;
  for (std::size_t a = 0; a < kutular.size(); ++a) {
    for (std::size_t b = a + 1; b < kutular.size(); ++b) {
      if (!kutular[a].IsOut(kutular[b])) ciftler.emplace_back(a, b);
    }
  }
  return ciftler;
}

std::optional<Box3> yuvarlak_kutu(const TopoDS_Shape& sekil) {
  const Bnd_Box sinir = kutu(sekil, /*ucgenden=*/false);
  if (sinir.IsVoid()) return std::nullopt;
  return Box3{yuvarla(vec3(sinir.CornerMin()), BASAMAK), yuvarla(vec3(sinir.CornerMax()), BASAMAK)};
}

/// Adds the pair to the result if it interferes.
void cifti_denetle(GirisimSonucu& sonuc, const Sekiller& govdeler, Cift cift, double esik) {
  const auto [a, b] = cift;
  // Whatever is thrown for one pair is held here, so the findings for the others survive; the
  // result is just no longer marked complete.
  try {
    const TopoDS_Shape ortak = kesisim(govdeler[a], govdeler[b]).value();
    const double ortak_hacim = hacim(ortak);
    // A common volume equal to the threshold does not count as interference.
    if (ortak_hacim <= esik) return;
    // The names stay empty here, since this step knows only positions; girisim_isi fills them in.
    sonuc.girisimler.push_back(
        {.a = a, .b = b, .hacim_mm3 = num::round(ortak_hacim, BASAMAK), .kutu = yuvarlak_kutu(ortak)});
  } catch (...) {
    sonuc.tamami = false;
  }
}

GirisimSonucu ciftleri_denetle(const Sekiller& govdeler, const GirisimAyari& ayar) {
  const clock::Stopwatch saat;
  // A list shorter than the bodies is allowed: those beyond its end count as moving.
  const auto durur = [&](std::size_t sira) { return sira < ayar.duranlar.size() && ayar.duranlar[sira]; };
  const std::vector<Cift> ciftler = aday_ciftler(govdeler);

  // Counts all candidates before the loop, so that a caller can see how many were left when a
  // limit stops it.
  GirisimSonucu sonuc{.cift = static_cast<int>(ciftler.size())};
  for (const Cift& cift : ciftler) {
    // Limits are tested between pairs, so a running boolean is never interrupted here. With a
    // limit of 100 and 250 candidates, 100 are handled and the result is marked incomplete; with
    // exactly 100 candidates it stays complete.
    if (sonuc.denetlenen >= ayar.cift_siniri || saat.seconds() > ayar.sure) {
      sonuc.tamami = false;
      break;
    }
    ++sonuc.denetlenen;
    // A pair is skipped only when both bodies stand still. It has already been counted as checked,
    // so it uses up the pair limit too.
    if (!durur(cift.first) || !durur(cift.second)) cifti_denetle(sonuc, govdeler, cift, ayar.esik);
  }
  return sonuc;
}

}  // namespace

void to_json(Json& json, const GirisimKaydi& girisim) {
  const std::optional<Box3>& sinir = girisim.kutu;
  json = {{"a", girisim.a},
          {"b", girisim.b},
          {"adA", girisim.ad_a},
          {"adB", girisim.ad_b},
          {"hacim_mm3", girisim.hacim_mm3},
          {"kutu", sinir ? Json::array({koordinatlar(sinir->min), koordinatlar(sinir->max)}) : Json()}};
}

void to_json(Json& json, const GirisimSonucu& sonuc) {
  json = {{"girisimler", sonuc.girisimler},
          {"tamami", sonuc.tamami},
          {"cift", sonuc.cift},
          {"denetlenen", sonuc.denetlenen}};
}

IsSonucu girisim_isi(const TopoDS_Shape& govde, const Json& oz) {
  // Positions among the compound's children are the only link between bodies, names and the
  // standing list, so all three must keep the same order.
  GirisimSonucu sonuc = ciftleri_denetle(cocuklar(govde), ayari_oku(oz));
  const std::span<const Json> adlar = json::if_truthy(oz, "adlar").list();
  // A missing name becomes an empty text instead of reading past the end of the list.
  const auto ad = [&](std::size_t sira) { return sira < adlar.size() ? json::to_text(adlar[sira]) : ""; };
  for (GirisimKaydi& girisim : sonuc.girisimler) {
    girisim.ad_a = ad(girisim.a);
    girisim.ad_b = ad(girisim.b);
  }
  return Json(sonuc);
}

GirisimSonucu girisim_denetle(std::span<const GovdeKaydi> govdeler, const GirisimAyari& ayar) {
  // With fewer than two bodies there is no pair to compare, so no job is started.
  if (govdeler.size() < 2) return {};
  Sekiller sekiller;
  std::vector<std::string> adlar;
  for (const GovdeKaydi& govde : govdeler) {
    // kap leaves out null shapes, which would shift the positions: with the second of three bodies
    // missing, the third would take the second's name.
    if (govde.sekil.IsNull()) throw InvalidValue("Gövde kaydında şekil yok");
    sekiller.push_back(govde.sekil);
    adlar.push_back(gorunen_ad(govde));
  }
  const Json oz = {{"esik", ayar.esik},
                   {"cift_siniri", ayar.cift_siniri},
                   {"sure", ayar.sure},
                   {"adlar", adlar},
                   {"duranlar", ayar.duranlar}};
  // A negative duration counts as zero, so the worker gets at least 20 s; 60 s becomes 80 s. The
  // surplus lets the job stop itself between pairs and still return what it found.
  const kovexworker::IsSecenekleri secenekler{.zaman = std::max(ayar.sure, 0.0) + EK_BEKLEME_S,
                                              .zaman_mesaji = "Girişim denetimi çok uzun sürdü ve durduruldu",
                                              .sonuc_json = true};
  // Both ways run the same function on the same compound and record, but the worker's time limit
  // applies only to the second.
  const IsSonucu sonuc = kovexworker::kapali()
                             ? girisim_isi(kap(sekiller), oz)
                             : kovexworker::calistir({"girisim", girisim_isi}, kap(sekiller), oz, secenekler);
  return sonucu_oku(std::get<Json>(sonuc));
}

}  // namespace morvel::kovexcore
