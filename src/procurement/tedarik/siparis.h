// Purchase orders: their store, their states, the deliveries against them and their lateness.
#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/os/file_lock.h"
#include "procurement/sertifikadepo/uygunluk.h"
#include "procurement/tedarik/degerler.h"
#include "services/ceviri/dil.h"

namespace morvel::tedarik {

/// The user drafts, places and cancels an order. That it is partly or fully received follows from its deliveries.
enum class SiparisDurumu { kTaslak, kVerildi, kKismi, kTeslim, kIptal };

/// The stored keys and the display names, in the order of the enumeration.
inline constexpr std::array<std::string_view, 5> SIPARIS_DURUMLARI = {"taslak", "verildi", "kismi", "teslim", "iptal"};
inline constexpr std::array<ceviri::IkiDilli, 5> SIPARIS_DURUM_AD = {{
    {"Taslak", "Draft"},
    {"Verildi", "Ordered"},
    {"Kısmi teslim", "Partially received"},
    {"Teslim alındı", "Received"},
    {"İptal", "Cancelled"},
}};

constexpr std::string_view durum_adi(SiparisDurumu durum, ceviri::Dil dil) {
  return SIPARIS_DURUM_AD[static_cast<std::size_t>(durum)][dil];
}

/// The state with exactly this key. Throws InvalidValue.
SiparisDurumu durum_oku(std::string_view anahtar);

// In the three records, `diger` holds the stored members that we do not know, so that a rewrite keeps them.

struct TeslimGirisi {
  std::string tarih = {};
  double miktar = 0;
  std::string sertifika_id = {};  ///< Empty without a certificate.
  Json diger = {};

  bool operator==(const TeslimGirisi&) const = default;
};

struct SiparisKalemi {
  std::string anahtar = {};  ///< The key of its requirement line; unique within the order.
  std::string ad = {};
  std::string kod = {};
  std::string spec = {};
  double miktar = 0;
  std::string birim = {};
  double fiyat = 0;                          ///< Of one `birim`.
  double teslim_alinan = 0;                  ///< The sum of `teslimler`, which may exceed `miktar`.
  std::vector<TeslimGirisi> teslimler = {};  ///< In the order they were entered.
  Json meta = Json::object();
  Json diger = {};

  double tutar() const { return miktar * fiyat; }
  bool tamamlandi() const { return teslim_alinan >= miktar - ESIK; }
  /// The latest date among the deliveries; empty without any.
  std::string son_teslim() const;

  bool operator==(const SiparisKalemi&) const = default;
};

struct SiparisKaydi {
  std::string id = {};
  std::string no = {};  ///< "PO-0001". No number is given twice.
  Proje proje = {};
  std::string tedarikci_id = {};
  std::string tedarikci_ad = {};  ///< As it was when the order was made.
  std::string talep_id = {};      ///< The request that it came from, if any.
  SiparisDurumu durum = SiparisDurumu::kTaslak;
  std::string para = VARSAYILAN_PARA;
  std::string tarih = {};
  std::string teslim_tarihi = {};  ///< The promised delivery.
  std::string notlar = {};
  std::vector<SiparisKalemi> kalemler = {};
  std::string olusturma = {};
  std::string verildi_tarih = {};  ///< When it was placed; empty for a draft.
  Json diger = {};

  /// Placed with the supplier, and not cancelled.
  bool gecerli() const { return durum != SiparisDurumu::kTaslak && durum != SiparisDurumu::kIptal; }

  bool operator==(const SiparisKaydi&) const = default;
};

void to_json(Json& cikti, const TeslimGirisi& teslim);
void to_json(Json& cikti, const SiparisKalemi& kalem);
void to_json(Json& cikti, const SiparisKaydi& siparis);
/// An order as it is stored, or as the front end hands it back.
SiparisKaydi siparis_oku(const Json& kayit);

/// The value of all lines, to 2 decimals.
double toplam_tutar(const SiparisKaydi& siparis);

// The store

/// All orders, or those of one project id, oldest first.
std::vector<SiparisKaydi> siparis_liste(std::optional<std::string_view> proje = {});
std::optional<SiparisKaydi> siparis_bul(std::string_view sid);

/// The whole document, {"sayac": 0, "siparisler": []}, for a change to many orders at once. Hold the store's lock
/// from the read to the write.
Json siparis_dosyasi();
void siparis_yaz(const Json& belge);
os::FileLock siparis_kilidi();

// Making and changing an order. Each gives the order as it was stored.

struct SiparisSecenekleri {
  Cell teslim_tarihi = {};
  std::string para = VARSAYILAN_PARA;
  std::string notlar = {};
  std::string talep_id = {};
  Cell siparis_tarihi = {};  ///< Today when blank.
  Bugun bugun = {};
};

/// A draft under the next number. `kalemler` is a list of requirement lines and typed ones, each with a `miktar` above
/// 0 and perhaps a `fiyat`.
SiparisKaydi siparis_olustur(const Proje& proje, std::string_view tedarikci_id, const Json& kalemler,
                             const SiparisSecenekleri& secenekler = {});

/// A draft for each supplier and currency in the selection of request `tid`, due after its longest lead time. When one
/// is refused, those made before it stay.
std::vector<SiparisKaydi> siparis_tekliften(std::string_view tid, Bugun bugun = {});

/// Applies those of `teslim_tarihi`, `notlar`, `tarih` and `kalemler` that `alanlar` has. The last maps line keys to a
/// new `fiyat` or `miktar`, and is for drafts only.
SiparisKaydi siparis_guncelle(std::string_view sid, const Json& alanlar);

/// Asks for "verildi", "taslak" or "iptal". An order that has received anything stays placed, and a cancelled one must
/// become a draft before it is placed again.
SiparisKaydi siparis_durum(std::string_view sid, std::string_view durum, Bugun bugun = {});

/// Deletes a draft or a cancelled order and refuses any other; false when there is none.
bool siparis_sil(std::string_view sid);

// Deliveries

/// Records a consignment on a line of a placed order. A blank `teslim_tarihi` is today.
SiparisKaydi siparis_teslim(std::string_view sid, std::string_view anahtar, const Cell& miktar,
                            const Cell& teslim_tarihi = {}, Bugun bugun = {}, std::string_view sertifika_id = {});
/// Links a certificate to the line's delivery at `indeks`, from 0. An empty id unlinks.
SiparisKaydi siparis_teslim_sertifika(std::string_view sid, std::string_view anahtar, const Cell& indeks,
                                      std::string_view sertifika_id);
/// Takes back the delivery that was entered last on the line.
SiparisKaydi siparis_teslim_geri(std::string_view sid, std::string_view anahtar);

/// The steel that a line of this key stands for, as its key and its `meta` tell: a plate ("L:") by its grade and
/// thickness, a bar ("P:") by its grade and section, a purchased part ("S:") as one. No value for a key of sheet or bar
/// that does not have the fields of one, which no requirement line makes.
std::optional<sertifikadepo::BagliMalzeme> kalem_malzemesi(std::string_view anahtar, const Json& meta,
                                                           std::string_view ne, std::string_view ad = {});

// Lateness and summaries

/// The days by which an order that is still awaited has passed its promised date; 0 for any other.
int gecikme_gun(const SiparisKaydi& siparis, Bugun bugun = {});
bool gecikmis_mi(const SiparisKaydi& siparis, Bugun bugun = {});

struct SiparisOzeti {
  int toplam = 0;
  int geciken = 0;
  std::array<int, SIPARIS_DURUMLARI.size()> durumlar = {};  ///< In the order of SIPARIS_DURUMLARI.
};

/// An order with the figures that the front end shows beside it.
struct ZenginSiparis {
  SiparisKaydi siparis = {};
  double tutar = 0;
  int gecikme_gun = 0;
  std::string son_teslim = {};
};

void to_json(Json& cikti, const SiparisOzeti& ozet);
void to_json(Json& cikti, const ZenginSiparis& zengin);

SiparisOzeti siparis_ozeti(std::span<const SiparisKaydi> siparisler, Bugun bugun = {});
ZenginSiparis siparis_zenginlestir(const SiparisKaydi& siparis, Bugun bugun = {});

}  // namespace morvel::tedarik
