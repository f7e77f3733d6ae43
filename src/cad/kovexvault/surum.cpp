// The version store.
#include <algorithm>

#include "base/clock.h"
#include "base/digest.h"
#include "base/encoding.h"
#include "base/number.h"
#include "base/order.h"
#include "base/os/file_lock.h"
#include "base/os/line_ends.h"
#include "base/text.h"
#include "cad/kovexvault/dosya.h"
#include "cad/kovexvault/kovexvault.h"

namespace morvel::kovexvault {
namespace {

constexpr std::size_t NOT_SINIRI = 300;  ///< Characters.

std::string guvenli_ad(std::string_view no) {
  std::string ad(no);
  std::erase_if(ad, [](char harf) { return text::contains(R"(\/:*?"<>|)", {&harf, 1}); });
  ad = text::trim(text::trim(ad), ".");
  return ad.empty() ? "Parca" : ad;
}

fs::path model_yolu(const fs::path& klasor, std::int64_t n) { return klasor / fmt::format("v{:04}.kovex", n); }
fs::path kayit_yolu(const fs::path& klasor, std::int64_t n) { return klasor / fmt::format("v{:04}.json", n); }

/// Held while a part's versions are numbered, written or changed, so that two programs never take one number. It lies
/// beside the part's folder.
os::FileLock kilitle(const fs::path& klasor) { return os::FileLock(os::with_appended(klasor, ".kilit")); }

/// The record as its file holds it: the number is in the file's name alone.
Json saklanan(const SurumKaydi& kayit) {
  Json nesne = {{"tarih", kayit.tarih}, {"not", kayit.not_}, {"boyut", kayit.boyut},
                {"ozet", kayit.ozet},   {"rev", kayit.rev},  {"durum", kayit.durum}};
  nesne.update(kayit.diger);
  return nesne;
}

SurumKaydi kaydi_coz(Json nesne, std::int64_t n) {
  SurumKaydi kayit{.tarih = json::if_truthy(nesne, "tarih").text_or(""),
                   .not_ = json::if_truthy(nesne, "not").text_or(""),
                   .boyut = json::try_int(json::get(nesne, "boyut")).value_or(0),
                   .ozet = json::if_truthy(nesne, "ozet").text_or(""),
                   .rev = json::if_truthy(nesne, "rev").value_or(""),
                   .durum = json::if_truthy(nesne, "durum").value_or(""),
                   .n = n};
  for (const std::string& bilinen : json::keys(saklanan({}))) nesne.erase(bilinen);
  kayit.diger = std::move(nesne);
  return kayit;
}

}  // namespace

void to_json(Json& json, const SurumKaydi& kayit) {
  json = saklanan(kayit);
  json["n"] = kayit.n;
}

fs::path dizin(const fs::path& kutuphane, std::string_view no) {
  return kutuphane / ".surumler" / os::to_path(guvenli_ad(no));
}

std::vector<SurumKaydi> liste(const fs::path& kutuphane, std::string_view no) {
  std::vector<SurumKaydi> kayitlar;
  for (const fs::path& yol : os::list_dir(dizin(kutuphane, no))) {
    if (!text::glob_match(os::to_text(yol.filename()), "v*.json")) continue;
    const auto n = num::parse_int(os::to_text(yol.stem()).substr(1));
    if (auto nesne = nesne_oku(yol); n && nesne) kayitlar.push_back(kaydi_coz(std::move(*nesne), *n));
  }
  order::sort_descending(kayitlar, &SurumKaydi::n);
  return kayitlar;
}

std::optional<SurumKaydi> sakla(const fs::path& kutuphane, std::string_view no, std::string_view metin,
                                std::string_view not_) {
  const fs::path klasor = os::make_dirs(dizin(kutuphane, no));
  const os::FileLock kilit = kilitle(klasor);
  const std::vector<SurumKaydi> oncekiler = liste(kutuphane, no);
  const std::string ozet = digest::sha1(metin);
  if (!oncekiler.empty() && oncekiler.front().ozet == ozet) return std::nullopt;

  std::int64_t n = oncekiler.empty() ? 1 : oncekiler.front().n + 1;
  // A version whose record is damaged is not listed, but its model may still be somebody's only copy.
  while (os::exists(kayit_yolu(klasor, n))) ++n;

  const Json model = json::try_parse(metin).value_or(Json());
  const SurumKaydi kayit{.tarih = clock::now().iso(),
                         .not_ = std::string(not_),
                         .boyut = std::ssize(metin),
                         .ozet = ozet,
                         .rev = json::if_truthy(model, "rev").value_or(""),
                         .durum = json::if_truthy(model, "durum").value_or(""),
                         .n = n};
  os::write_atomic(model_yolu(klasor, n), os::native_line_ends(std::string(metin)));
  os::write_atomic(kayit_yolu(klasor, n), json::write(saklanan(kayit)));

  for (std::size_t i = SURUM_SINIRI - 1; i < oncekiler.size(); ++i) {
    os::remove(model_yolu(klasor, oncekiler[i].n));
    os::remove(kayit_yolu(klasor, oncekiler[i].n));
  }
  return kayit;
}

std::optional<std::string> oku(const fs::path& kutuphane, std::string_view no, std::int64_t n) try {
  const std::string metin = text::decode(os::read_file(model_yolu(dizin(kutuphane, no), n)), text::Charset::kUtf8);
  return text::translate(metin, {{"\r\n", "\n"}, {"\r", "\n"}});
} catch (const SystemError&) {
  return std::nullopt;
}

bool not_yaz(const fs::path& kutuphane, std::string_view no, std::int64_t n, std::string_view not_) try {
  if (!os::is_dir(dizin(kutuphane, no))) return false;
  const os::FileLock kilit = kilitle(dizin(kutuphane, no));
  const fs::path yol = kayit_yolu(dizin(kutuphane, no), n);
  std::optional<Json> nesne = nesne_oku(yol);
  if (!nesne) return false;
  (*nesne)["not"] = text::left(not_, NOT_SINIRI);
  os::write_atomic(yol, json::write(*nesne));
  return true;
} catch (const SystemError&) {
  return false;
}

}  // namespace morvel::kovexvault
