// Checked conversions of model values.
#include "cad/kernel/kovexbase/deger.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cad/kernel/kovexbase/hata.h"
#include "cad/kernel/kovexbase/sabitler.h"

namespace morvel::kovexbase {

double denetli_sayi(double sayi) {
  // This test must come first: a NaN compares false with any limit and would pass the next one.
  if (!std::isfinite(sayi)) {
    throw KovexHata("Bu özellikte geçersiz bir sayı var (tanımsız ya da sonsuz); değerleri yeniden girin");
  }
  if (std::abs(sayi) > SAYI_SINIRI) throw KovexHata("Bu özellikteki bir değer çok büyük (en çok 1 000 000 mm)");
  return sayi;
}

// A member of an absent value is absent too, so a chain of lookups reaches its default without a
// check at each step.
Deger Deger::operator[](std::string_view anahtar) const {
  return var() ? Deger(json::find(json::as_object(*json_), anahtar)) : Deger();
}

Deger Deger::belirli(std::string_view anahtar) const {
  // The lookup still throws when this value is present but no record.
  const Deger uye = (*this)[anahtar];
  return uye.ham().is_null() ? Deger() : uye;
}

Deger Deger::dolu(std::string_view anahtar) const {
  const Deger uye = (*this)[anahtar];
  return json::truthy(uye.ham()) ? uye : Deger();
}

// Only a text can match: the number 1 does not equal "1", and an absent value equals nothing.
bool Deger::operator==(std::string_view metin) const { return ham().is_string() && json::as_text(*json_) == metin; }

const Json& Deger::ham() const { return var() ? *json_ : json::null(); }

const Json& Deger::gerekli() const {
  if (!var()) throw InvalidValue("Gerekli bir değer eksik");
  return *json_;
}

double Deger::sayi() const { return denetli_sayi(json::to_real(gerekli())); }

int Deger::tam() const {
  // Called for its throws alone: it proves that the value is there and within range before it is
  // narrowed to an int.
  denetli_sayi(json::to_real(gerekli()));
  return json::to_int(*json_);
}

std::string Deger::metin() const { return json::to_text(ham()); }

Vec2 Deger::vec2() const {
  const auto sayilar = json::as_list(gerekli());
  // Further numbers are ignored: [3, 4, 0] gives (3, 4).
  if (sayilar.size() < 2) throw InvalidValue("Bir çizim noktası iki sayıdan oluşmalı");
  return {Deger(sayilar[0]).sayi(), Deger(sayilar[1]).sayi()};
}

Vec3 Deger::vec3() const {
  const auto sayilar = json::as_list(gerekli());
  if (sayilar.size() != 3) throw InvalidValue("Bir nokta ya da yön üç sayıdan oluşmalı");
  return {Deger(sayilar[0]).sayi(), Deger(sayilar[1]).sayi(), Deger(sayilar[2]).sayi()};
}

std::vector<Deger> Deger::liste() const {
  if (!var()) return {};
  const auto ogeler = json::as_list(*json_);
  // Each element becomes a view that points at its JSON value, so the result must not outlive the
  // model data.
  return {ogeler.begin(), ogeler.end()};
}

Cell Deger::kimlik() const { return to_cell(ham()); }

}  // namespace morvel::kovexbase
