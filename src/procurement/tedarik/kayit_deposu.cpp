// Finding, numbering, replacing and removing the records of a store.
#include "procurement/tedarik/kayit_deposu.h"

#include "base/order.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {
namespace {

auto kimligi(std::string_view id) {
  return [id](const Json& kayit) { return json::get(kayit, "id") == id; };
}

}  // namespace

std::filesystem::path dosya(std::string_view ad) { return depo::veri_dizini() / ad; }

KayitDeposu::KayitDeposu(std::filesystem::path yol, std::string liste)
    : yol_(std::move(yol)),
      kilit_(depo::kilit(yol_)),
      liste_(std::move(liste)),
      belge_(depo::oku_json(yol_, {{"sayac", 0}, {liste_, Json::array()}})) {
  if (!belge_[liste_].is_array()) throw InvalidValue("Kayıt dosyasında geçersiz alan: {}", liste_);
}

Json::array_t& KayitDeposu::kayitlar() { return belge_[liste_].get_ref<Json::array_t&>(); }

const Json* KayitDeposu::ilk_kayit(std::string_view id) const {
  const auto liste = json::list(belge_, liste_);
  return order::first_where(liste, kimligi(id));
}

std::string KayitDeposu::yeni_no(std::string_view on_ek) {
  const std::int64_t sayac = std::int64_t{json::integer(belge_, "sayac")} + 1;
  belge_["sayac"] = sayac;
  return fmt::format("{}{:04}", on_ek, sayac);
}

void KayitDeposu::kaydet(Json kayit) {
  const std::string id = json::text(kayit, "id");
  if (Json* eski = order::first_where(kayitlar(), kimligi(id))) {
    *eski = std::move(kayit);
  } else {
    kayitlar().push_back(std::move(kayit));
  }
  depo::yaz_json(yol_, belge_);
}

bool KayitDeposu::sil(std::string_view id) {
  if (std::erase_if(kayitlar(), kimligi(id)) == 0) return false;
  depo::yaz_json(yol_, belge_);
  return true;
}

}  // namespace morvel::tedarik
