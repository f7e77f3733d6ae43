// The damage scan of a file in parts that any thread may work out on its own, for the scan and for the threads that
// share it. Internal to the STEP reader.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "intake/step/okuma.h"
#include "intake/step/parametre.h"

namespace morvel::step {

/// Collects the damage of a file, keeping the first few and counting all.
class Toplayici {
 public:
  explicit Toplayici(std::size_t azami) : azami_(azami) {}

  void ekle(HasarTuru tur, std::optional<VarlikNo> no, std::string metin) {
    ++sonuc_.toplam;
    if (sonuc_.ilkler.size() < azami_) sonuc_.ilkler.push_back({tur, no, std::move(metin)});
  }
  void ekle(DosyaHasari hasar) { ekle(hasar.tur, hasar.no, std::move(hasar.metin)); }
  /// The damage of a later part of the file, which kept its own first few.
  void ekle(Hasarlar kisim) {
    for (DosyaHasari& hasar : kisim.ilkler) {
      if (sonuc_.ilkler.size() < azami_) sonuc_.ilkler.push_back(std::move(hasar));
    }
    sonuc_.toplam += kisim.toplam;
  }
  Hasarlar al() { return std::move(sonuc_); }

 private:
  std::size_t azami_;
  Hasarlar sonuc_;
};

/// What the plain form of a point or a direction (sade_nokta) tells the checks: how many coordinates it has, none where
/// it is not written so; whether its digits keep every number within a double, so that the scan of its parameters
/// finds nothing; and whether they keep it within a drawing's reach.
struct SadeBilgi {
  std::size_t adet = 0;
  bool sonlu = false;
  bool yakin = false;
};

/// Most records are points, and a placement's point or direction is a record of its own that the scan reaches too:
/// each is looked at once, by the table (VarlikTablosu::sade_kodu), whichever thread looks.
class SadeBilgileri {
 public:
  explicit SadeBilgileri(const VarlikTablosu& tablo) : tablo_(tablo) {}

  SadeBilgi operator()(const Varlik& nokta) const;

  /// What a plain form tells, as the table keeps it: 1, to tell it from one not yet worked out, with the count and
  /// the two flags above it.
  static std::uint8_t kodla(const std::optional<SadeNokta>& sade);

 private:
  static constexpr unsigned ADET_MASKESI = 0b110;
  static constexpr unsigned SONLU_BITI = 3;
  static constexpr unsigned YAKIN_BITI = 4;

  const VarlikTablosu& tablo_;
};

/// The parts of the scan in the order of its damage: the table's own damaged records, the checks of each record in
/// ranges of them, and the checks of the file's structure. Each gives its first `azami` with the count of all.
class HasarKisimlari {
 public:
  HasarKisimlari(const VarlikTablosu& tablo, std::size_t azami);

  std::size_t size() const;
  Hasarlar operator()(std::size_t kisim) const;
  /// The part that is taken `alinan`th, of threads that take them in turn: the checks of the structure first, which
  /// are the largest, so that a part that one is still working out when another has none left is a short one.
  std::size_t alma_sirasi(std::size_t alinan) const;
  /// The damage of all the parts, given in their order.
  Hasarlar birlestir(std::vector<Hasarlar> kisimlar) const;

 private:
  enum class YapiKismi { sekilsiz, kabuklar, yerlesimler, adet };

  void kayitlari_denetle(std::size_t bas, std::size_t son, Toplayici& toplayici) const;
  void yapiyi_denetle(YapiKismi kisim, Toplayici& toplayici) const;

  const VarlikTablosu& tablo_;
  std::size_t azami_;
  std::size_t aralik_;
  std::size_t aralik_sayisi_;
  SadeBilgileri sadeler_;
};

}  // namespace morvel::step
