// Stock rows to and from their stored form.
#include "model/nestkayit/stok.h"

#include <nlohmann/json.hpp>

namespace morvel {

// Turns stock rows into JSON and back, and tells how many sheets a row offers. Numbers pass
// through as cells, and `adet` is turned into a count only when `levha_sayisi` is called.
int StokLevhaKaydi::levha_sayisi() const {
  if (!adet) return 1;
  return adet->truthy() ? adet->to_int() : 0;
}

void to_json(Json& cikti, const StokLevhaKaydi& kayit) {
  cikti = {{"etiket", kayit.etiket},
           {"kalinlik", kayit.kalinlik},
           {"kalite", kayit.kalite},
           {"en", kayit.en},
           {"boy", kayit.boy}};
  // A row read without `adet` is written without it: an empty value in its place would turn its
  // one sheet into none.
  if (kayit.adet) cikti["adet"] = *kayit.adet;
  if (kayit.artik_id) cikti["artik_id"] = *kayit.artik_id;
  if (!kayit.sertifika_id.empty()) cikti["sertifika_id"] = kayit.sertifika_id;
}

std::vector<StokLevhaKaydi> nestkayit::stok_oku(const Json& liste) {
  std::vector<StokLevhaKaydi> stok;
  if (liste.is_null()) return stok;
  for (const Json& satir : json::as_list(liste)) {
    json::as_object(satir);
    StokLevhaKaydi kayit{.etiket = json::if_truthy(satir, "etiket").text_or(""),
                         .kalinlik = to_cell(json::get(satir, "kalinlik")),
                         .kalite = json::if_truthy(satir, "kalite").text_or(""),
                         .en = to_cell(json::get(satir, "en")),
                         .boy = to_cell(json::get(satir, "boy")),
                         .artik_id = json::if_truthy(satir, "artik_id").text(),
                         .sertifika_id = json::if_truthy(satir, "sertifika_id").text_or("")};
    // Looked up with `find` so that a missing key leaves `adet` unset, which counts as one sheet,
    // while a key that is there is kept even when empty.
    if (const Json* adet = json::find(satir, "adet")) kayit.adet = to_cell(*adet);
    stok.push_back(std::move(kayit));
  }
  return stok;
}

}  // namespace morvel
