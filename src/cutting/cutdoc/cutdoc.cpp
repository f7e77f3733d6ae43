// The drawing template, its tags and its text writer.
#include "cutting/cutdoc/cutdoc.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "base/error.h"
#include "base/order.h"

namespace morvel::cutdoc {
namespace {

using dxffile::HAlign;
using dxffile::VAlign;

constexpr int kMetinGrubu = 1000;  // The group code of a text in extended data.
// Both forms of sigdir share this factor, so a view set from a known box matches one set from the
// whole drawing.
constexpr double kGorunumPayi = 1.05;

// kSol leaves the switch for the final return, which also serves a value outside the enum. Without
// a default label, compilers can warn when a new enumerator has no case.
std::pair<HAlign, VAlign> dxf_hizasi(Hiza hiza) {
  switch (hiza) {
    case Hiza::kSol:
      break;
    case Hiza::kSag:
      return {HAlign::right, VAlign::baseline};
    case Hiza::kOrta:
      return {HAlign::center, VAlign::middle};
    case Hiza::kOrtaSol:
      return {HAlign::left, VAlign::middle};
    case Hiza::kAltOrta:
      return {HAlign::center, VAlign::bottom};
  }
  return {HAlign::left, VAlign::baseline};
}

}  // namespace

dxffile::Document yeni_doc() {
  using namespace katman;
  dxffile::Document doc;
  doc.layers = {{LEVHA, 8},   {PARCA, 7}, {DELIK, 1}, {YAZI, 3}, {BASLIK, 4}, {OLCU, 2}, {BUKUM, 6, "DASHDOT"},
                {KONTROL, 1}, {YAN, 5}};
  // DXF expects the application name of extended data to be registered in the drawing, and damgala
  // writes under this one.
  doc.applications = {UYGULAMA};
  return doc;
}

void sigdir(dxffile::Document& doc) {
  try {
    doc.zoom_to_extents(kGorunumPayi);
  } catch (const Error&) {
    // The drawing is worth saving without its opening view, which a text without its font cannot measure.
  }
}

// Nothing is measured here, so the caller answers for the box. That lets a drawing whose earlier
// entities were let go still open on all of them.
void sigdir(dxffile::Document& doc, const Box2& kutu) { doc.zoom_to(kutu, kGorunumPayi); }

KesimEtiketi::KesimEtiketi(const Json& alanlar) : metin_(json::write(alanlar, {.ascii = true})) {}

KesimEtiketi KesimEtiketi::levha(std::string_view grup, int levha_no, double en, double boy) {
  // "t" tells sheets from pieces. A piece belongs to the sheet with the same "g" and "l", so both
  // tags need the very same group text.
  return KesimEtiketi(Json{{"t", "L"}, {"g", grup}, {"l", levha_no}, {"en", en}, {"boy", boy}});
}

KesimEtiketi KesimEtiketi::parca(std::string_view grup, int levha_no, int sira, std::string_view objekt_id) {
  return KesimEtiketi(Json{{"t", "P"}, {"g", grup}, {"l", levha_no}, {"i", sira}, {"o", objekt_id}});
}

std::string grup_metni(double kalinlik, std::string_view kalite) { return fmt::format("{:g} {}", kalinlik, kalite); }

dxffile::Entity& damgala(dxffile::Entity& varlik, const KesimEtiketi& kimlik) {
  // An entity that already has a tag keeps it here; the default tag does not clear it.
  if (kimlik.metin().empty()) return varlik;
  return varlik.set_xdata(UYGULAMA, {{kMetinGrubu, kimlik.metin()}});
}

Json etiket_oku(const dxffile::Entity& varlik) {
  const std::string* metin = etiket_metni(varlik);
  return metin ? json::try_parse(*metin).value_or(Json()) : Json();
}

// The pointer leads into the entity's own extended data, so it must not outlive the entity or a
// change of its tag. Only the first text group counts.
const std::string* etiket_metni(const dxffile::Entity& varlik) {
  const auto* gruplar = varlik.find_xdata(UYGULAMA);
  if (!gruplar) return nullptr;
  const auto* grup = order::first_where(*gruplar, [](const dxffile::Tag& grup) { return grup.code == kMetinGrubu; });
  return grup ? &grup->value : nullptr;
}

dxffile::Entity& yazi(dxffile::Document& doc, std::string_view metin, double yukseklik, Vec2 konum,
                      const YaziBicimi& bicim, const KesimEtiketi& kimlik) {
  const auto [yatay, dikey] = dxf_hizasi(bicim.hiza);
  // Folding must come before the DXF escapes: ascii trims the ends, and would take away the space
  // that dxf_metni puts after a closing "^".
  return damgala(
      doc.add(dxffile::Text{dxf_metni(ascii(metin)), konum, yukseklik, yatay, dikey, bicim.donme}, bicim.layer),
      kimlik);
}

}  // namespace morvel::cutdoc
