// Walks and derived values of the item tree.
#include "model/kalem/kalem.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "base/hash.h"
#include "base/order.h"
#include "base/text.h"
#include "model/kalem/gezinti.h"
#include "model/kalem/uretim_anahtarlari.h"

namespace morvel {
namespace {

template <class Item>
std::vector<Item*> once_ebeveyn(Item* baslangic) {
  std::vector<Item*> sira;
  if (!baslangic) return sira;
  budayarak_gez(*baslangic, [&](Item& kalem) {
    sira.push_back(&kalem);
    return true;
  });
  return sira;
}

std::size_t uyari_ozeti(const Uyari& uyari) { return hash_of(uyari.tur, uyari.objekt_id, uyari.ad, uyari.aciklama); }

}  // namespace

std::string sinif_adi(std::string_view sinif) {
  for (const auto& [anahtar, ad] : SINIFLAR_TR) {
    if (anahtar == sinif) return std::string(ad);
  }
  return std::string(sinif);
}

ParcaAnahtari parca_anahtari(const Kalem& kalem) {
  return {kalem.objekt_id, text::casefold(text::collapse_spaces(kalem.ad))};
}

namespace {

std::string katla(std::string_view ad) { return text::casefold(text::collapse_spaces(ad)); }

/// The key of a made item, with the description of each of its sheet lines as `katla` gives it.
template <class Katla>
UretimAnahtari anahtar_yap(const Kalem& kalem, Katla&& katla) {
  std::string saclar;
  bool sacli = false;
  for (const Kalem* cocuk : kalem.cocuklar) {
    if (cocuk->sinif != HAMMADDE || cocuk->birim != "M2") continue;
    if (std::exchange(sacli, true)) saclar += "; ";
    saclar += katla(cocuk->ad);
  }
  if (!sacli) return {kalem.objekt_id, "", std::nullopt};
  return {kalem.objekt_id, std::move(saclar), kalem.ebat_mm};
}

}  // namespace

UretimAnahtari uretim_anahtari(const Kalem& kalem) { return anahtar_yap(kalem, katla); }

UretimAnahtari UretimAnahtarlari::operator()(const Kalem& kalem) {
  return anahtar_yap(kalem, [this](const std::string& ad) -> const std::string& {
    auto yer = katlanmis_.find(ad);
    if (yer == katlanmis_.end()) yer = katlanmis_.emplace(ad, katla(ad)).first;
    return yer->second;
  });
}

std::string Dokuman::metin() const {
  if (!rev.empty()) return tip + '/' + no + '/' + rev;
  return no.empty() ? tip : tip + '/' + no;
}

std::optional<double> Kalem::toplam_kg() const {
  if (!net_kg) return std::nullopt;
  return *net_kg * etkin_miktar;
}

namespace {

struct Agirliksizlar {
  std::size_t sayi = 0;
  bool tartili = false;  ///< Something in the subtree has a weight.
};

Agirliksizlar agirliksizlar(const Kalem& kalem) {
  if (kalem.toplam_kg() && !kalem.kg_alttan) return {0, true};
  Agirliksizlar toplam{.tartili = kalem.toplam_kg().has_value()};
  for (const Kalem* cocuk : kalem.cocuklar) {
    const Agirliksizlar alt = agirliksizlar(*cocuk);
    toplam = {toplam.sayi + alt.sayi, toplam.tartili || alt.tartili};
  }
  // A bought group that nothing in it weighs is one part left out.
  if (kalem.sinif == SATINALMA && !toplam.tartili) return {1, false};
  return toplam;
}

}  // namespace

std::size_t agirliksiz_satinalmalar(const Kalem& kalem) { return agirliksizlar(kalem).sayi; }

std::size_t agirliksiz_hammaddeler(const Kalem& kalem) {
  if (kalem.sinif == HAMMADDE) return kalem.etkin_miktar > 0 && kalem.toplam_kg().value_or(0) == 0 ? 1 : 0;
  if (kalem.toplam_kg() && !kalem.kg_alttan) return 0;
  std::size_t sayi = 0;
  for (const Kalem* cocuk : kalem.cocuklar) sayi += agirliksiz_hammaddeler(*cocuk);
  return sayi;
}

std::string agirligi_bilinmeyenler(std::size_t satinalma, std::size_t hammadde) {
  if (satinalma > 0 && hammadde > 0)
    return fmt::format("{} satınalma ve {} hammadde kaleminin ağırlığı bilinmiyor, dahil değil", satinalma, hammadde);
  if (hammadde > 0) return fmt::format("{} hammadde kaleminin ağırlığı bilinmiyor, dahil değil", hammadde);
  if (satinalma > 0) return fmt::format("{} satınalma kaleminin ağırlığı bilinmiyor, dahil değil", satinalma);
  return {};
}

std::set<std::string> Kalem::dokuman_tipleri() const {
  std::set<std::string> tipler;
  for (const Dokuman& dokuman : dokumanlar) tipler.insert(dokuman.tip);
  return tipler;
}

std::vector<Kalem*> Kalem::gez() { return once_ebeveyn(this); }
std::vector<const Kalem*> Kalem::gez() const { return once_ebeveyn(this); }

std::string Kalem::yol() const {
  std::vector<const Kalem*> atalar;
  for (const Kalem* ata = ebeveyn; ata && ata->ebeveyn; ata = ata->ebeveyn) atalar.push_back(ata);

  std::string metin;
  for (auto ata = atalar.rbegin(); ata != atalar.rend(); ++ata) {
    if (ata != atalar.rbegin()) metin += " > ";
    metin += (*ata)->ad;
  }
  return metin;
}

Kalem& Bom::ekle(Kalem kalem) { return kalemler_.emplace_back(std::move(kalem)); }

Kalem& Bom::ekle(Kalem& ebeveyn, Kalem kalem) {
  kalem.ebeveyn = &ebeveyn;
  kalem.seviye = ebeveyn.seviye + 1;
  return *ebeveyn.cocuklar.emplace_back(&ekle(std::move(kalem)));
}

std::vector<Kalem*> Bom::kalemler() { return once_ebeveyn(kok); }
std::vector<const Kalem*> Bom::kalemler() const { return once_ebeveyn<const Kalem>(kok); }

Uyarilar& Uyarilar::operator=(std::vector<Uyari> liste) {
  liste_ = std::move(liste);
  dizini_birak();
  return *this;
}

Uyarilar::Uyarilar(Uyarilar&& diger) noexcept
    : liste_(std::move(diger.liste_)), dizin_(std::move(diger.dizin_)), dizinli_(diger.dizinli_) {
  diger.clear();
}

Uyarilar& Uyarilar::operator=(Uyarilar&& diger) noexcept {
  liste_ = std::move(diger.liste_);
  dizin_ = std::move(diger.dizin_);
  dizinli_ = diger.dizinli_;
  diger.clear();
  return *this;
}

bool Uyarilar::ekle(Uyari uyari) {
  for (; dizinli_ < liste_.size(); ++dizinli_) dizin_.emplace(uyari_ozeti(liste_[dizinli_]), dizinli_);
  const std::size_t ozet = uyari_ozeti(uyari);
  const auto [ilk, son] = dizin_.equal_range(ozet);
  if (std::any_of(ilk, son, [&](const auto& yer) { return liste_[yer.second] == uyari; })) return false;
  liste_.push_back(std::move(uyari));
  dizin_.emplace(ozet, dizinli_++);
  return true;
}

// Steps take back one warning each for many parts, so the index follows the erase and is not made again.
Uyarilar::const_iterator Uyarilar::erase(const_iterator yer) {
  const auto sira = static_cast<std::size_t>(yer - liste_.begin());
  if (sira < dizinli_) {
    const auto [ilk, son] = dizin_.equal_range(uyari_ozeti(*yer));
    dizin_.erase(std::find_if(ilk, son, [&](const auto& kayit) { return kayit.second == sira; }));
    for (auto& kayit : dizin_) kayit.second -= kayit.second > sira ? 1 : 0;
    --dizinli_;
  }
  return liste_.erase(yer);
}

void Uyarilar::clear() {
  liste_.clear();
  dizini_birak();
}

// Places after a change are not known, so the index is made again when a warning is next added.
void Uyarilar::dizini_birak() {
  dizin_.clear();
  dizinli_ = 0;
}

void Bom::uyar(std::string_view tur, const Kalem& kalem, std::string aciklama) {
  // One finding per problem per part: a part listed in several places, or a step run once for each of them, says
  // the same once.
  uyarilar.ekle({std::string(tur), kalem.objekt_id, kalem.ad, std::move(aciklama)});
}

std::vector<SatinalmaGrubu> satinalma_gruplari(const Bom& bom) {
  const std::vector<const Kalem*> kalemler = bom.kalemler();
  // A long list bears a few names on many parts: each name is folded once. The groups are found by views of the
  // items' numbers and of the folded names, which stay where they are while this runs.
  std::unordered_map<std::string_view, std::string> katlanan;
  std::unordered_map<std::pair<std::string_view, std::string_view>, std::size_t, Hash> sira;
  sira.reserve(kalemler.size());
  std::vector<SatinalmaGrubu> gruplar;
  for (const Kalem* kalem : kalemler) {
    if (kalem->sinif != SATINALMA) continue;
    auto ad = katlanan.find(kalem->ad);
    if (ad == katlanan.end()) ad = katlanan.emplace(kalem->ad, parca_anahtari(*kalem).second).first;
    const auto [yer, yeni] = sira.try_emplace({kalem->objekt_id, ad->second}, gruplar.size());
    if (yeni) gruplar.emplace_back();
    SatinalmaGrubu& grup = gruplar[yer->second];
    grup.kalemler.push_back(kalem);
    grup.adet += kalem->etkin_miktar;
  }
  return gruplar;
}

}  // namespace morvel
