// The where-used index of a part library.
#include <set>

#include "base/order.h"
#include "cad/kovexvault/dosya.h"
#include "cad/kovexvault/kovexvault.h"

namespace morvel::kovexvault {
namespace {

std::set<std::string> kullanilan_numaralar(const Json& model) {
  std::set<std::string> numaralar;
  for (const Json& oz : json::get(model, "ozellikler")) {
    if (json::get(oz, "tur") == "parca" && json::flag(oz, "no")) numaralar.insert(json::text(oz, "no"));
  }
  return numaralar;
}

}  // namespace

std::map<std::string, std::vector<KullananMontaj>> kullanim_dizini(const fs::path& kutuphane) {
  std::map<std::string, std::vector<KullananMontaj>> kullananlar;
  for (const fs::path& yol : os::list_dir(kutuphane)) {
    if (yol.extension() != ".kovex") continue;
    const std::optional<Json> model = nesne_oku(yol);
    if (!model) continue;
    const KullananMontaj montaj{.no = json::if_truthy(*model, "no").text_or(os::to_text(yol.stem())),
                                .ad = json::if_truthy(*model, "ad").text_or("")};
    for (const std::string& no : kullanilan_numaralar(*model)) {
      if (no != montaj.no) kullananlar[no].push_back(montaj);
    }
  }
  for (auto& [no, montajlar] : kullananlar) order::sort(montajlar, &KullananMontaj::no);
  return kullananlar;
}

std::vector<KullananMontaj> nerede_kullaniliyor(const fs::path& kutuphane, std::string_view no) {
  return kullanim_dizini(kutuphane)[std::string(no)];
}

}  // namespace morvel::kovexvault
