// The plates of a nesting as things that a certificate can belong to.
//
// Every analysis nests anew, so the plate under a key may be another one next time. An assignment therefore remembers
// the plate's fingerprint, and lapses when that changes: a certificate never moves to another plate unnoticed.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/nestkayit/nestkayit.h"

namespace morvel::sertifika {

struct LevhaParcasi {
  std::string ad = {};
  int adet = 0;

  bool operator==(const LevhaParcasi&) const = default;
};

struct LevhaKaydi {
  std::string anahtar = {};  ///< "3|S355|2": thickness, grade and number.
  double kalinlik = 0;
  std::string kalite = {};
  std::string kalite_etiketi = {};
  int no = 0;               ///< Within its group, from 1.
  std::string ebat = {};    ///< "1500x3000"
  std::string kaynak = {};  ///< "standart", "stok" or "özel".
  std::string etiket = {};
  std::string artik_id = {};           ///< The remnant that it is, if any.
  std::string stok_sertifika_id = {};  ///< The certificate that its stock row had at the time of nesting.
  OrderedMap<std::string, LevhaParcasi> parcalar = {};  ///< By part number.

  bool operator==(const LevhaKaydi&) const = default;
};

void to_json(Json& cikti, const LevhaParcasi& parca);
/// The way back from an object of these by part number, as `to_json` of a plate or bar record writes it.
OrderedMap<std::string, LevhaParcasi> parcalari_oku(const Json& parcalar);
/// A list of these is what `Sayfa::levha_kayit` holds.
void to_json(Json& cikti, const LevhaKaydi& levha);
/// The way back from that list; none for null.
std::vector<LevhaKaydi> levha_kayitlarini_oku(const Json& liste);

/// A record for each sheet. `stok` is the very list that nesting was given.
std::vector<LevhaKaydi> levha_kayitlari(std::span<const GrupSonucu> n_sonuc, std::span<const StokLevhaKaydi> stok = {});

/// "1500x3000|A-3x1;B-7x2": the size and the piece counts, wherever the pieces lie.
std::string parmak_izi(const LevhaKaydi& levha);

struct LevhaDurumu {
  /// Where the certificate comes from; the first that applies decides.
  enum class Durum {
    kAtandi,  ///< The project assigns it.
    kKaydi,   ///< An assignment has lapsed, and neither remnant nor stock row names one: none until assigned again.
    kArtik,   ///< The remnant is linked to it now.
    kStok,    ///< The stock row was linked to it.
    kYok,
  };

  LevhaKaydi levha = {};
  std::string sertifika_id = {};  ///< Not looked up in the register.
  Durum durum = Durum::kYok;
};

void to_json(Json& cikti, const LevhaDurumu& durum);

struct LevhaDurumlari {
  std::vector<LevhaDurumu> levhalar = {};
  std::vector<std::string> uyarilar = {};  ///< About the assignments that were not applied.
};

/// The certificate of each plate. `artikler` is the list of the remnant store, or null.
LevhaDurumlari levha_durumlari(std::string_view proje, std::span<const LevhaKaydi> levhalar,
                               const Json& artikler = json::null());

}  // namespace morvel::sertifika
