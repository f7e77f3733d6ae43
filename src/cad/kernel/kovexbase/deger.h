// The one reader of model data. Models come from strangers and half-filled forms, and a NaN or 1e300 that reaches the
// kernel hangs it, so every number passes the same check here, whether it is stored as a number or as text.
//
// First pick a member under one of three rules, then convert it, with a default or without:
//
//     oz["cap"].sayi()                    // required
//     oz["yon"].tam(1)                    // 1 when absent; null is an error
//     oz.belirli("derinlik").sayi(10)     // 10 when absent or null
//     oz.dolu("aci").sayi(360)            // 360 when absent, null, false, 0, "", [] or {}
//     oz.dolu("eksen")["p"].vec3({0, 0, 0})
//     if (oz["islem"] == "kes" && oz.bayrak("boydan")) ...
//     for (const Deger kenar : oz.dolu("kenarlar").liste()) ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell.h"
#include "base/json.h"
#include "base/vec.h"

namespace morvel::kovexbase {

/// Returns `sayi`; throws KovexHata if it is not finite or its size exceeds SAYI_SINIRI.
double denetli_sayi(double sayi);

/// A view of one JSON value, or of none. It is as cheap as a pointer and must not outlive the value.
/// What is missing or cannot be converted throws InvalidValue, which the build reports in general words.
class Deger {
 public:
  /// An absent value. It has no members and no elements.
  Deger() = default;
  Deger(const Json& json) : json_(&json) {}

  /// A member of this record; absent only when the key is. Throws if this is present but no record.
  Deger operator[](std::string_view anahtar) const;
  /// The same, and also absent when the member is null.
  Deger belirli(std::string_view anahtar) const;
  /// The same, and also absent when the member is empty: null, false, 0, "", [] or {}.
  Deger dolu(std::string_view anahtar) const;
  /// Whether the member is there and not empty.
  bool bayrak(std::string_view anahtar) const { return dolu(anahtar).var(); }

  bool var() const { return json_ != nullptr; }
  /// Whether this is exactly that text.
  bool operator==(std::string_view metin) const;
  /// The value itself, or null when absent: for copying, and for the few readers with messages of their own.
  const Json& ham() const;

  /// A number, or a text that holds one, checked by `denetli_sayi`.
  double sayi() const;
  double sayi(double yoksa) const { return var() ? sayi() : yoksa; }
  std::optional<double> varsa_sayi() const { return var() ? std::optional(sayi()) : std::nullopt; }

  /// A whole number, checked likewise. A fraction is cut toward zero, but a text must be whole.
  int tam() const;
  int tam(int yoksa) const { return var() ? tam() : yoksa; }

  /// A text as it stands, and anything else as a message would show it. Never fails: absent reads like null.
  std::string metin() const;
  std::string metin(std::string_view yoksa) const { return var() ? metin() : std::string(yoksa); }

  /// A sketch point: the first two numbers of a list.
  Vec2 vec2() const;
  Vec2 vec2(const Vec2& yoksa) const { return var() ? vec2() : yoksa; }

  /// A point or direction in space: a list of exactly three numbers.
  Vec3 vec3() const;
  Vec3 vec3(const Vec3& yoksa) const { return var() ? vec3() : yoksa; }

  /// The elements of a list; none when absent.
  std::vector<Deger> liste() const;

  /// The value as an id (a `Kimlik`); none when absent.
  Cell kimlik() const;

 private:
  explicit Deger(const Json* json) : json_(json) {}
  const Json& gerekli() const;

  const Json* json_ = nullptr;
};

}  // namespace morvel::kovexbase
