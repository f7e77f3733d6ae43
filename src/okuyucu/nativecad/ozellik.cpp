// Reads both property documents into one map, and picks the four properties of a parts list from it.
#include "okuyucu/nativecad/ozellik.h"

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "base/regex.h"
#include "base/text.h"
#include "base/typed_number.h"
#include "base/unit.h"
#include "formats/xml/xml.h"

namespace morvel::nativecad {
namespace {

/// A property's text, and the figure that the CAD program worked out for it in its own units, which for a mass are
/// kilograms. The text is as the designer formatted it, often in grams and without the unit.
struct Deger {
  std::string metin;
  std::optional<double> sayi;
};

/// Values by their names in lower case.
using Ozellikler = OrderedMap<std::string, Deger>;

bool bos_mu(std::string_view deger) {
  static const Regex BOS_DEGER(R"(^(?:X++(?:\s++X++)*+|material\s*<not specified>|<not specified>|-+|n/?a)?$)",
                               Regex::kIgnoreCase);
  return BOS_DEGER.contains(deger);
}

std::string metni(const xml::Element& ozellik) {
  const auto* deger =
      order::first_where(ozellik.children, [](const xml::Element& cocuk) { return cocuk.name != "FPVals"; });
  return deger ? text::trim(deger->text) : "";
}

/// A figure as the program writes it, "<$5$0.2985984794236645$>", or as a plain number. What stands before the
/// number is not read.
std::optional<double> rakam(const std::string& kelime) {
  static const Regex SAKLANAN(R"(<\$\d++\$([^$]++)\$>)");
  const Match eslesme = SAKLANAN.full_match(kelime);
  return num::parse_finite(eslesme ? eslesme[1] : kelime);
}

/// The first number written in the property's figures; zero is what a property without one holds.
std::optional<double> sayisi(const xml::Element& ozellik) {
  const xml::Element* sayilar = ozellik.child("FPVals");
  if (!sayilar) return std::nullopt;
  for (const xml::Element* oge : sayilar->walk()) {
    for (const std::string& kelime : text::words(oge->text)) {
      if (const std::optional<double> sayi = rakam(kelime)) {
        return *sayi > 0 ? sayi : std::nullopt;
      }
    }
  }
  return std::nullopt;
}

/// The first usable value of a name stays.
void belgeyi_ekle(std::string_view belge, Ozellikler& ozellikler) try {
  const xml::Element kok = xml::parse(belge);
  for (const xml::Element* oge : kok.walk()) {
    if (oge->name != "property") continue;
    const std::string ad = text::trim(oge->attribute("name").value_or(""));
    std::string metin = metni(*oge);
    if (!ad.empty() && !bos_mu(metin)) ozellikler.try_emplace(text::lower(ad), Deger{std::move(metin), sayisi(*oge)});
  }
} catch (const InvalidValue&) {
  // The other document still counts.
}

const Deger* ilki(const Ozellikler& ozellikler, std::initializer_list<std::string_view> adlar) {
  for (const std::string_view ad : adlar) {
    if (const Deger* deger = ozellikler.find(ad)) return deger;
  }
  return nullptr;
}

std::string ilk(const Ozellikler& ozellikler, std::initializer_list<std::string_view> adlar) {
  const Deger* deger = ilki(ozellikler, adlar);
  return deger ? deger->metin : "";
}

/// The kilograms that the program worked out, or else what the text says.
std::optional<double> kg(const Ozellikler& ozellikler) {
  const Deger* agirlik = ilki(ozellikler, {"weight", "ağırlık", "agirlik", "mass", "kütle", "kutle"});
  if (!agirlik) return std::nullopt;
  return agirlik->sayi ? agirlik->sayi : sayi(agirlik->metin);
}

}  // namespace

std::optional<double> sayi(std::string_view metin) {
  static const Regex AGIRLIK(R"((?P<sayi>-?\d++(?:[.,]\d++)*+)\s*(?P<birim>\p{L}+)?)");
  const Match eslesme = AGIRLIK.search(metin);
  if (!eslesme) return std::nullopt;
  const std::optional<double> deger = num::parse_typed(eslesme["sayi"]);
  if (!deger || !eslesme.group("birim")) return deger;
  // A word after the figure that is no unit of mass says that the figure is no weight.
  const auto birim = unit::find(eslesme["birim"]);
  if (!birim || birim->kind != unit::Kind::kMass) return std::nullopt;
  return unit::in_own_unit(*deger, *birim);
}

Ozellik ozellik_oku(const Bolumler& bolumler, std::string_view konfig_no) {
  Ozellikler ozellikler;
  const auto [genel, ilk_konfig] = OZELLIK_BOLUMLERI;
  const std::string* konfig = konfig_no.empty() ? nullptr : bolumler.find(konfig_bolumu(konfig_no));
  for (const std::string* belge : {bolumler.find(genel), konfig ? konfig : bolumler.find(ilk_konfig)}) {
    if (belge) belgeyi_ekle(*belge, ozellikler);
  }
  return {.tanim = ilk(ozellikler, {"description", "açıklama", "aciklama", "tanım", "tanim"}),
          .malzeme = ilk(ozellikler, {"material", "malzeme"}),
          .kg = kg(ozellikler),
          .rev = ilk(ozellikler, {"revizyon", "revision", "rev"})};
}

}  // namespace morvel::nativecad
