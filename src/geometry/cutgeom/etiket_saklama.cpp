// A label's place kept on disk by everything that its search reads, for the next job that draws the same part.
#include "geometry/cutgeom/etiket_saklama.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <exception>

#include "base/digest.h"
#include "base/disk_cache.h"
#include "base/json.h"

namespace morvel::cutgeom {
namespace {

DiskCacheSlot& saklanan() {
  static DiskCacheSlot yer;
  return yer;
}

std::shared_ptr<const DiskCache> onbellek() { return saklanan().get(); }

/// The key's digest, with the search's outlines and lists each written with its count first.
class Ozet : public digest::FieldDigest {
 public:
  void noktalar(std::span<const Vec2> poli) {
    number(poli.size());
    for (const Vec2 nokta : poli) {
      real(nokta.x);
      real(nokta.y);
    }
  }
  void hatlar(std::span<const Points2> hatlar) {
    number(hatlar.size());
    for (const Points2& hat : hatlar) noktalar(hat);
  }
  void gercekler(std::span<const double> degerler) {
    number(degerler.size());
    for (const double deger : degerler) real(deger);
  }
};

std::string anahtari(const EtiketGirdisi& girdi) {
  // Bound member by member, so that a member added to the record does not build until it is in the key too.
  const auto& [dis, delikler, satirlar, genislikler, oranlar, engeller, h_azami, h_asgari, pay_mm] = girdi;
  Ozet ozet;
  ozet.noktalar(dis);
  ozet.hatlar(delikler);
  ozet.number(satirlar.size());
  for (const std::string& satir : satirlar) ozet.text(satir);
  ozet.gercekler(genislikler);
  ozet.gercekler(oranlar);
  ozet.hatlar(engeller);
  for (const double olcu : {h_azami, h_asgari, pay_mm}) ozet.real(olcu);
  return "etiket|" + ozet.hex();
}

Json bitleri(double deger) { return std::bit_cast<std::uint64_t>(deger); }
double bitlerden(const Json& deger) { return std::bit_cast<double>(deger.get<std::uint64_t>()); }

std::string yazili(const std::optional<EtiketYeri>& yer) {
  if (!yer) return "null";
  const auto& [cx, cy, h, aci, satirlar, oranlar] = *yer;
  Json oranlari = Json::array();
  for (const double oran : oranlar) oranlari.push_back(bitleri(oran));
  return json::write(Json::array({bitleri(cx), bitleri(cy), bitleri(h), bitleri(aci), satirlar, oranlari}),
                     json::Layout::kCompact);
}

/// What was kept, or none where the bytes are no such place.
std::optional<std::optional<EtiketYeri>> okunan(const std::string& metin) try {
  const Json belge = json::parse(metin);
  if (belge.is_null()) return std::optional<EtiketYeri>();
  const Json::array_t& s = belge.get_ref<const Json::array_t&>();
  if (s.size() != 6) return std::nullopt;
  EtiketYeri yer;
  auto& [cx, cy, h, aci, satirlar, oranlar] = yer;
  cx = bitlerden(s[0]);
  cy = bitlerden(s[1]);
  h = bitlerden(s[2]);
  aci = bitlerden(s[3]);
  satirlar = s[4].get<std::vector<std::string>>();
  for (const Json& oran : s[5].get_ref<const Json::array_t&>()) oranlar.push_back(bitlerden(oran));
  return std::optional(std::move(yer));
} catch (const std::exception&) {
  return std::nullopt;  // Torn, or written by hand: searched again.
}

}  // namespace

std::optional<EtiketYeri> etiket_yeri(std::span<const Vec2> dis, std::span<const Points2> delikler,
                                      std::span<const std::string> satirlar, std::span<const double> oranlar,
                                      Engeller engeller, double h_azami, double h_asgari, double pay_mm) {
  EtiketGirdisi girdi{.dis = dis,
                      .delikler = delikler,
                      .satirlar = satirlar,
                      .oranlar = oranlar,
                      .engeller = engeller,
                      .h_azami = h_azami,
                      .h_asgari = h_asgari,
                      .pay_mm = pay_mm};
  const std::shared_ptr<const DiskCache> saklayan = onbellek();
  if (!saklayan) return etiketi_ara(girdi);
  for (const std::string& satir : satirlar) girdi.genislikler.push_back(metin_genisligi(satir));
  const std::string anahtar = anahtari(girdi);
  if (const std::optional<std::string> metin = saklayan->find(anahtar)) {
    if (std::optional<std::optional<EtiketYeri>> bilinen = okunan(*metin)) return *std::move(bilinen);
  }
  std::optional<EtiketYeri> yer = etiketi_ara(girdi);
  // A line that is not UTF-8 would not read back as it is.
  const std::string metin = yazili(yer);
  if (const auto geri = okunan(metin); geri && *geri == yer) saklayan->put(anahtar, metin);
  return yer;
}

void etiketleri_sakla(std::shared_ptr<const DiskCache> onbellek) { saklanan().set(std::move(onbellek)); }

}  // namespace morvel::cutgeom
