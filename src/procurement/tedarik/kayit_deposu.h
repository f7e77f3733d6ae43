// What the stores of requests and orders have in common, and what their operations share. Internal to this library.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/os/file_lock.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {

/// A store of numbered records, read when it is made: {"sayac": 3, "<liste>": [{"id": ...}, ...]}. A change touches one
/// record, so the others are written back just as they were read. It holds the store's lock while it lives, so that
/// no other thread or program changes the store between the read and the write, and no two hand out one number.
class KayitDeposu {
 public:
  /// Whether the store is only read: then a lock that cannot be taken does not stop the reading.
  enum class Kullanim { kDegisiklik, kOkuma };

  KayitDeposu(std::filesystem::path yol, std::string liste, Kullanim kullanim = Kullanim::kDegisiklik);

  const Json& belge() const { return belge_; }

  /// What `oku` makes of the first record with this id.
  template <class Kayit>
  std::optional<Kayit> bul(std::string_view id, Kayit (*oku)(const Json&)) const {
    const Json* kayit = ilk_kayit(id);
    return kayit ? std::optional(oku(*kayit)) : std::nullopt;
  }

  /// What `oku` makes of every record, or of those of one project.
  template <class Kayit>
  std::vector<Kayit> listele(std::optional<std::string_view> proje, Kayit (*oku)(const Json&)) const {
    std::vector<Kayit> kayitlar;
    for (const Json& kayit : json::list(belge_, liste_)) {
      if (!proje || json::get(json::get(kayit, "proje"), "id") == *proje) kayitlar.push_back(oku(kayit));
    }
    return kayitlar;
  }

  /// The next number, as in "PO-0042". It is used up only by a save that follows. Of a store that was damaged, the
  /// numbers go on from the highest written in it and in its copies set aside, never from the start.
  std::string yeni_no(std::string_view on_ek);
  /// Puts the record in place of the first with its id, or last, and writes the store.
  void kaydet(Json kayit);
  /// Removes the records with this id and writes the store; false, and no write, when there are none.
  bool sil(std::string_view id);

 private:
  Json::array_t& kayitlar();
  const Json* ilk_kayit(std::string_view id) const;

  std::filesystem::path yol_;
  std::optional<os::FileLock> kilit_;
  std::optional<depo::OkumaKilidi> okuma_kilidi_;
  std::string liste_;
  Json belge_;
};

/// The file of that name in the data directory.
std::filesystem::path dosya(std::string_view ad);

struct TeklifTalebi;
struct SiparisKaydi;
struct TedarikciKaydi;

// These three throw InvalidValue when there is no such record.
TedarikciKaydi tedarikci_getir(std::string_view tid);
TeklifTalebi talep_getir(std::string_view tid);
SiparisKaydi siparis_getir(std::string_view sid);

KayitDeposu siparis_deposu(KayitDeposu::Kullanim kullanim = KayitDeposu::Kullanim::kDegisiklik);
/// The lock of the request store, for a change that reads a record and writes it back in two steps: held over both,
/// it lets nothing come between. `siparis_kilidi` is the same for orders.
os::FileLock talep_kilidi();
/// These two store the record and give it back.
TeklifTalebi talep_kaydet(TeklifTalebi talep);
SiparisKaydi siparis_kaydet(SiparisKaydi siparis);

/// Derives the state of a placed order from what its lines received, forwards or backwards.
void durum_yeniden(SiparisKaydi& siparis);

}  // namespace morvel::tedarik
