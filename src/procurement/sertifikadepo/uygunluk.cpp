// A certificate of another grade, form or size would trace parts to steel that they are not made of.
#include "procurement/sertifikadepo/uygunluk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "model/haddeli/haddeli.h"
#include "model/kalite/kalite.h"
#include "procurement/sertifikadepo/sertifikadepo.h"

namespace morvel::sertifikadepo {
namespace {

using Bicim = BagliMalzeme::Bicim;

/// Sizes closer than this are one, as a text of "10" and a sheet of 10.0 mm are.
constexpr double OLCU_TOLERANSI_MM = 0.01;

/// "10", "10 mm" or "2,5 mm"; none for a section or a range.
std::optional<double> belge_kalinligi(std::string_view metin) {
  std::string sade = text::lower(text::trim(metin));
  if (sade.ends_with("mm")) sade = text::trim(sade.substr(0, sade.size() - 2));
  return num::parse_typed(sade);
}

constexpr bool rakam(char c) { return c >= '0' && c <= '9'; }

/// The figures of a size text, smallest first: "60x40x3" and "40x60x3 RHS" are both 3, 40, 60; "NPU 80" is 80.
std::vector<double> olculer(std::string_view metin) {
  std::vector<double> sayilar;
  std::size_t i = 0;
  while (i < metin.size()) {
    if (!rakam(metin[i])) {
      ++i;
      continue;
    }
    std::size_t son = i;
    while (son < metin.size() && rakam(metin[son])) ++son;
    if (son + 1 < metin.size() && (metin[son] == '.' || metin[son] == ',') && rakam(metin[son + 1])) {
      for (++son; son < metin.size() && rakam(metin[son]);) ++son;
    }
    std::string sayi(metin.substr(i, son - i));
    std::ranges::replace(sayi, ',', '.');
    if (const auto deger = num::parse_typed(sayi)) sayilar.push_back(*deger);
    i = son;
  }
  std::ranges::sort(sayilar);
  return sayilar;
}

bool ayni_olculer(const std::vector<double>& bir, const std::vector<double>& iki) {
  return std::ranges::equal(bir, iki, [](double a, double b) { return std::abs(a - b) < OLCU_TOLERANSI_MM; });
}

/// What of the size does not fit: "kalınlık", "kesit", "biçim", or empty.
std::string_view olcu_farki(const SertifikaKaydi& sertifika, const BagliMalzeme& malzeme) {
  const std::vector<double> belge = olculer(sertifika.kalinlik);
  if (belge.empty()) return {};
  const std::optional<double> kalinlik = belge_kalinligi(sertifika.kalinlik);
  switch (malzeme.bicim) {
    case Bicim::kParca:
      return "biçim";
    case Bicim::kCubuk: {
      // Rolled sections of one height share their figure: an HEA 200 is no IPE 200.
      const haddeli::Kesit* belge_kesiti = haddeli::bul(sertifika.kalinlik);
      const haddeli::Kesit* cubuk_kesiti = haddeli::bul(malzeme.kesit);
      if (belge_kesiti && cubuk_kesiti) return belge_kesiti == cubuk_kesiti ? "" : "kesit";
      const std::vector<double> kesit = olculer(malzeme.kesit);
      if (kesit.empty() || ayni_olculer(belge, kesit)) return {};
      return kalinlik && kesit.size() > 1 ? "biçim" : "kesit";
    }
    case Bicim::kSac:
    case Bicim::kBilinmez:
      if (!malzeme.kalinlik || *malzeme.kalinlik <= 0) return {};
      if (!kalinlik) return "biçim";
      return std::abs(*kalinlik - *malzeme.kalinlik) < OLCU_TOLERANSI_MM ? "" : "kalınlık";
  }
  return {};
}

std::string tanim(const BagliMalzeme& malzeme) {
  const std::string olcu = malzeme.bicim == Bicim::kCubuk ? malzeme.kesit
                           : malzeme.kalinlik             ? num::general(*malzeme.kalinlik) + " mm"
                                                          : malzeme.tanim;
  return text::join_non_empty({malzeme.kalite, olcu}, ", ");
}

}  // namespace

void malzemeye_uyar(std::string_view sid, const BagliMalzeme& malzeme) {
  if (sid.empty()) return;
  const std::optional<SertifikaKaydi> sertifika = bul(sid);
  if (!sertifika) return;  // Its absence is the caller's refusal.
  const bool kalite_uyar = kalite::kalite_uyar(sertifika->kalite, malzeme.kalite);
  const std::string_view olcu = olcu_farki(*sertifika, malzeme);
  if (kalite_uyar && olcu.empty()) return;
  const std::string fark = text::join_non_empty({kalite_uyar ? "" : "kalite", std::string(olcu)}, " ve ");
  const std::optional<double> kalinlik = belge_kalinligi(sertifika->kalinlik);
  throw InvalidValue(
      "Sertifika {} ({}{}) bu {} ile uyuşmuyor ({}): {} farklı", sertifika->no,
      text::join_non_empty({sertifika->kalite, kalinlik ? num::general(*kalinlik) + " mm" : sertifika->kalinlik}, ", "),
      sertifika->dokum.empty() ? "" : ", döküm " + sertifika->dokum, malzeme.ne, tanim(malzeme), fark);
}

double levha_kg(double en, double boy, double kalinlik, std::string_view kalite) {
  return en * boy * kalinlik * kalite::kalite_bilgisi(kalite, std::nullopt, json::null()).yogunluk_kg_dm3 / 1e6;
}

void kutleye_sigar(std::string_view sid, double kg, std::string_view ne) {
  if (sid.empty()) return;
  const std::optional<SertifikaKaydi> sertifika = bul(sid);
  if (!sertifika || sertifika->birim != "kg" || !sertifika->miktar) return;
  if (kg * (1 - KUTLE_ALT_PAYI) <= *sertifika->miktar) return;
  throw InvalidValue("Sertifika {} {} kg çelik içindir; bu bağlantıyla {} kg {} kapsardı", sertifika->no,
                     num::general(*sertifika->miktar), num::general(num::round(kg, 0)), ne);
}

}  // namespace morvel::sertifikadepo
