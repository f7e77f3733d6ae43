// Whether purchasing is ready for production: a project's requirement lines weighed against its orders.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "procurement/tedarik/ihtiyac.h"
#include "procurement/tedarik/siparis.h"

namespace morvel::tedarik {

/// How far a line has come: open, in a draft, ordered, partly received, received.
enum class HazirlikDurumu { kAcik, kTaslak, kSiparis, kKismi, kTeslim };
inline constexpr std::array<std::string_view, 5> HAZIRLIK_DURUMLARI = {"acik", "taslak", "siparis", "kismi", "teslim"};

struct HazirlikSatiri {
  std::string anahtar = {};
  std::string ad = {};
  std::string kod = {};
  std::string kategori = {};
  double miktar = 0;
  std::string birim = {};
  double siparis_edilen = 0;  ///< On placed orders.
  double taslakta = 0;
  double teslim_alinan = 0;
  HazirlikDurumu durum = HazirlikDurumu::kAcik;
  double oran = 0;                           ///< The received share, from 0 to 1.
  std::vector<std::string> siparisler = {};  ///< The numbers of the orders and drafts that have the line, sorted.
  std::string teslim_tarihi = {};            ///< The latest date promised for what is still awaited.
  bool geciken = false;
};

/// An order line that the project does not need.
struct EslesmeyenSatir {
  std::string siparis = {};  ///< The order's number.
  std::string anahtar = {};
  std::string ad = {};
  double miktar = 0;
};

struct HazirlikUyarisi {
  enum class Tur {
    kSiparisYok,  ///< `n` lines are on no placed order.
    kGecTeslim,   ///< The delivery promised for `teslim` comes `n` days after production starts on `baslangic`.
    kGeciken,     ///< `n` orders are late.
    kEslesmeyen,  ///< `n` order lines match no requirement.
    kFazla,       ///< `n` lines, those of `anahtarlar`, are on orders and drafts for more than they need.
    /// `n` deliveries are dated before their order, whose numbers are `anahtarlar`: taken, as an order may be written
    /// after the goods came, but a date mistyped would move the steel's trail.
    kOnceTeslim,
  };

  Tur tur = Tur::kSiparisYok;
  int n = 0;
  std::string teslim = {};
  std::string baslangic = {};
  std::vector<std::string> anahtarlar = {};
};

struct HazirlikSonucu {
  std::vector<HazirlikSatiri> kalemler = {};
  std::array<int, HAZIRLIK_DURUMLARI.size()> sayim = {};  ///< The lines in each of HAZIRLIK_DURUMLARI.
  double hazir_yuzde = 0;                                 ///< The mean received share: every line weighs the same.
  std::string en_gec_teslim = {};
  std::string uretim_baslangic = {};
  std::vector<HazirlikUyarisi> uyarilar = {};
  std::vector<EslesmeyenSatir> eslesmeyen = {};
};

void to_json(Json& cikti, const HazirlikSatiri& satir);
void to_json(Json& cikti, const EslesmeyenSatir& satir);
void to_json(Json& cikti, const HazirlikUyarisi& uyari);
void to_json(Json& cikti, const HazirlikSonucu& sonuc);

/// Cancelled orders count for nothing. `uretim_baslangic` is the ISO date on which production is to start, or empty.
HazirlikSonucu proje_hazirlik(std::span<const IhtiyacKalemi> ihtiyac, std::span<const SiparisKaydi> siparisler,
                              Bugun bugun = {}, std::string_view uretim_baslangic = {});

}  // namespace morvel::tedarik
