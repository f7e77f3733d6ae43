// Finding, numbering, replacing and removing the records of a store.
#include "procurement/tedarik/kayit_deposu.h"

#include "base/number.h"
#include "base/order.h"
#include "base/os/files.h"
#include "services/depo/depo.h"

namespace morvel::tedarik {
namespace {

auto kimligi(std::string_view id) {
  return [id](const Json& kayit) { return json::get(kayit, "id") == id; };
}

/// The highest number written after `on_ek` anywhere in the text, so that a store that cannot be read as JSON still
/// tells which numbers it handed out.
std::int64_t metindeki_en_buyuk_no(std::string_view metin, std::string_view on_ek) {
  constexpr std::size_t AZAMI_HANE = 9;  // The counter is read as an int.
  std::int64_t en_buyuk = 0;
  for (std::size_t yer = metin.find(on_ek); yer != metin.npos; yer = metin.find(on_ek, yer + 1)) {
    const std::size_t bas = yer + on_ek.size();
    std::size_t son = bas;
    while (son < metin.size() && son - bas < AZAMI_HANE && metin[son] >= '0' && metin[son] <= '9') ++son;
    if (const auto no = num::parse_int64(metin.substr(bas, son - bas))) en_buyuk = std::max(en_buyuk, *no);
  }
  return en_buyuk;
}

}  // namespace

std::filesystem::path dosya(std::string_view ad) { return depo::veri_dizini() / ad; }

KayitDeposu::KayitDeposu(std::filesystem::path yol, std::string liste, Kullanim kullanim)
    : yol_(std::move(yol)), liste_(std::move(liste)) {
  if (kullanim == Kullanim::kOkuma) {
    okuma_kilidi_.emplace(yol_);
  } else {
    kilit_.emplace(depo::kilit_dosyasi(yol_));
  }
  belge_ = depo::oku_json(yol_, {{"sayac", 0}, {liste_, Json::array()}});
  if (!belge_[liste_].is_array()) throw InvalidValue("Kayıt dosyasında geçersiz alan: {}", liste_);
}

Json::array_t& KayitDeposu::kayitlar() { return belge_[liste_].get_ref<Json::array_t&>(); }

const Json* KayitDeposu::ilk_kayit(std::string_view id) const {
  const auto liste = json::list(belge_, liste_);
  return order::first_where(liste, kimligi(id));
}

std::string KayitDeposu::yeni_no(std::string_view on_ek) {
  // A damaged store reads as empty, and its copies set aside keep what it held: numbers go on from all of them.
  std::int64_t son = json::integer(belge_, "sayac");
  std::vector<std::filesystem::path> metinler = depo::bozuk_kopyalar(yol_);
  if (os::is_file(yol_) && !depo::okunabilen_json(yol_)) metinler.push_back(yol_);
  for (const std::filesystem::path& metin : metinler) {
    son = std::max(son, metindeki_en_buyuk_no(os::read_file(metin), on_ek));
  }
  const std::int64_t sayac = son + 1;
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
