// The title block, read as the lines of a region: word by word it falls apart on spaced or overlapping lettering.
//
//   NAME          ID       REVISION
//   BASE PLATE    PN1234   B
//   DO NOT SCALE  S355     PLT_6MM
//   2024-03-18    PART     12.5 kg
#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/regex.h"
#include "base/text.h"
#include "okuyucu/drawpack/cizim.h"

namespace morvel::drawpack {
namespace {

// The region reaches this far from the NAME label, and ends this short of the page's right edge.
constexpr double SOL_PAY_PT = 15;
constexpr double UST_PAY_PT = 2;
constexpr double ALT_PAY_PT = 75;
constexpr double SAG_PAY_PT = 8;
constexpr double HARF_ARALIGI_PT = 2.5;

/// The lowest, since the header of a parts table above it has the same two words.
const pdf::Word* ad_etiketi(std::span<const pdf::Word> kelimeler) {
  const pdf::Word* etiket = nullptr;
  for (const pdf::Word& kelime : kelimeler) {
    if (kelime.text != "NAME" || (etiket && kelime.top <= etiket->top)) continue;
    const auto yanindaki_revizyon = [&](const pdf::Word& diger) {
      return diger.text == "REVISION" && std::abs(diger.top - kelime.top) < SATIR_YUKSEKLIGI_PT;
    };
    if (std::ranges::any_of(kelimeler, yanindaki_revizyon)) etiket = &kelime;
  }
  return etiket;
}

std::vector<std::string> bolge_satirlari(const pdf::Page& sayfa, const pdf::Word& etiket) {
  const pdf::Region bolge{std::max(etiket.x0 - SOL_PAY_PT, 0.0), std::max(etiket.top - UST_PAY_PT, 0.0),
                          sayfa.width - SAG_PAY_PT, std::min(etiket.top + ALT_PAY_PT, sayfa.height)};
  std::vector<std::string> satirlar;
  for (const std::string& satir : text::lines(sayfa.text_within(bolge, HARF_ARALIGI_PT))) {
    if (!text::is_blank(satir)) satirlar.push_back(text::trim(satir));
  }
  return satirlar;
}

bool etiket_satiri_mi(std::string_view satir) {
  // The first of each word will do, so the groups are atomic and no line can make the search slow.
  static const Regex ETIKETLER(R"(^(?>.*?\bNAME\b)(?>.*?\bID\b).*\bREVISION\b)");
  return ETIKETLER.contains(satir);
}

/// `etiketler` begins with NAME. The name itself may have slipped up into that line.
void kimligi_al(AntetAlanlari& alanlar, std::string_view etiketler, std::string_view deger_satiri) {
  std::vector<std::string> degerler = text::words(deger_satiri);
  if (const auto parcalar = text::split_first(etiketler, " ID "); parcalar && degerler.size() <= 2) {
    const std::vector<std::string> ad = text::words(text::remove_prefix(parcalar->first, "NAME"));
    degerler.insert(degerler.begin(), ad.begin(), ad.end());
  }
  if (degerler.size() < 2) return;
  if (revizyon_mu(degerler.back())) {
    alanlar.rev = degerler.back();
    degerler.pop_back();
  }
  alanlar.id = degerler.back();
  degerler.pop_back();
  alanlar.ad = text::join(degerler, " ");
}

/// Whether a word begins the description: a raw-material code ("PLT_6MM") or the dash of an empty field.
bool aciklama_basi(std::string_view kelime) {
  static const Regex KOD(R"(^[A-Za-z]+_)");
  return kelime == "-" || KOD.contains(kelime);
}

/// A grade may have a space in it ("EN AW-5083"), so the material runs up to the description's code; without one in
/// sight, the material is the first word.
void malzemeyi_al(AntetAlanlari& alanlar, std::string_view satir) {
  const auto parcalar = text::split_first(satir, "SCALE");
  if (!parcalar || !text::contains(satir, "DO NOT")) return;
  const std::vector<std::string> degerler = text::words(parcalar->second);
  if (degerler.empty()) return;
  const auto bas = std::find_if(degerler.begin() + 1, degerler.end(), aciklama_basi);
  const std::size_t malzeme_sonu = bas == degerler.end() ? 1 : static_cast<std::size_t>(bas - degerler.begin());
  alanlar.malzeme = text::join(std::span(degerler).first(malzeme_sonu), " ");
  alanlar.aciklama = text::join(std::span(degerler).subspan(malzeme_sonu), " ");
}

void turu_ve_agirligi_al(AntetAlanlari& alanlar, std::string_view satir) {
  static const Regex TARIH_SATIRI(R"(\d{4}-\d{2}-\d{2}\s+(?P<tur>[A-Z]+)\s+(?P<kg>\d+(?:\.\d+)?)\s*kg)");
  if (const Match eslesme = TARIH_SATIRI.search(satir)) {
    alanlar.tur = eslesme["tur"];
    alanlar.kg = num::parse_finite(eslesme["kg"]);
    alanlar.kg_payi = yuvarlama_payi(eslesme["kg"]);
  }
}

}  // namespace

double yuvarlama_payi(std::string_view rakam) {
  const std::size_t nokta = rakam.rfind('.');
  const std::size_t ondalik = nokta == std::string_view::npos ? 0 : rakam.size() - nokta - 1;
  return 0.5 * std::pow(10.0, -static_cast<double>(ondalik));
}

AntetAlanlari antet(const pdf::Page& sayfa, std::span<const pdf::Word> kelimeler) {
  AntetAlanlari alanlar;
  const pdf::Word* etiket = ad_etiketi(kelimeler);
  if (!etiket) return alanlar;
  const std::vector<std::string> satirlar = bolge_satirlari(sayfa, *etiket);
  for (std::size_t i = 0; i < satirlar.size(); ++i) {
    std::string_view satir = satirlar[i];
    if (i + 1 < satirlar.size() && etiket_satiri_mi(satir)) {
      satir.remove_prefix(satir.find("NAME"));
      kimligi_al(alanlar, satir, satirlar[i + 1]);
    }
    malzemeyi_al(alanlar, satir);
    turu_ve_agirligi_al(alanlar, satir);
  }
  return alanlar;
}

}  // namespace morvel::drawpack
