// Signatures that tell copies of one part, names fit for STEP products, and the weld summary.
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/number.h"
#include "base/text.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/sekil.h"

namespace morvel::kovexbridge {
namespace {

/// Moments above this are rounded to tens, smaller ones to one decimal.
constexpr double BUYUK_MOMENT = 10000.0;
constexpr double GORELI_PAY = 1e-9;

double moment_yuvarla(double moment) {
  return std::abs(moment) > BUYUK_MOMENT ? num::round(moment, -1) : num::round(moment, 1);
}

double moment_adimi(double moment) { return std::abs(moment) > BUYUK_MOMENT ? 10 : 0.1; }

bool yakin(double a, double b, double adim) {
  return std::abs(a - b) <= std::max(adim, GORELI_PAY * std::max(std::abs(a), std::abs(b))) * (1 + 1e-12);
}

}  // namespace

GovdeImzasi imza(const TopoDS_Shape& kati) {
  GProp_GProps ozellikler;
  BRepGProp::VolumeProperties(kati, ozellikler);
  GovdeImzasi sonuc{.hacim = num::round(std::abs(ozellikler.Mass()), 1),
                    .yuz = static_cast<int>(kovexbase::yuz_sayisi(kati))};
  double m1 = 0, m2 = 0, m3 = 0;
  ozellikler.PrincipalProperties().Moments(m1, m2, m3);
  sonuc.moment = {moment_yuvarla(m1), moment_yuvarla(m2), moment_yuvarla(m3)};
  std::ranges::sort(sonuc.moment);
  return sonuc;
}

bool ayni_parca(const GovdeImzasi& a, const GovdeImzasi& b) {
  if (a.yuz != b.yuz || !yakin(a.hacim, b.hacim, 0.1)) return false;
  for (std::size_t i = 0; i < a.moment.size(); ++i) {
    if (!yakin(a.moment[i], b.moment[i], std::max(moment_adimi(a.moment[i]), moment_adimi(b.moment[i])))) return false;
  }
  return true;
}

std::string temiz_ad(std::string_view ad) {
  std::string sonuc = text::replace(ad, "'", "");
  sonuc = text::replace(sonuc, "\\", "/");
  return text::collapse_spaces(sonuc);
}

void to_json(Json& json, const KaynakOzeti& ozet) {
  json = {{"a", ozet.a}, {"boy_mm", ozet.boy_mm}, {"dikis", ozet.dikis}};
}

std::vector<KaynakOzeti> kaynak_ozeti(std::span<const kovexcore::KaynakKaydi> kaynaklar) {
  std::vector<KaynakOzeti> satirlar;
  for (const kovexcore::KaynakKaydi& kaynak : kaynaklar) {
    auto satir = std::ranges::find(satirlar, kaynak.a, &KaynakOzeti::a);
    if (satir == satirlar.end()) satir = satirlar.insert(satirlar.end(), {.a = kaynak.a});
    satir->boy_mm = num::round(satir->boy_mm + kaynak.boy_mm, 1);
    ++satir->dikis;
  }
  std::ranges::stable_sort(satirlar, {}, &KaynakOzeti::a);
  return satirlar;
}

}  // namespace morvel::kovexbridge
