// The store of what each job was cut from.
#include "procurement/sertifika/kesim_izi.h"

#include <nlohmann/json.hpp>

#include "base/json_records.h"
#include "services/depo/depo.h"

namespace morvel::sertifika {
namespace {

// The fallback already has the "projeler" object that the writers index into.
Json belge() { return depo::oku_json(kesim_izi_dosyasi(), {{"projeler", Json::object()}}); }

KesimIzi iz_oku(const Json& kayit) {
  return {.tarih = json::text_or_empty(json::as_object(kayit), "tarih"),
          .levhalar = levha_kayitlarini_oku(json::get(kayit, "levhalar")),
          .cubuklar = cubuk_kayitlarini_oku(json::get(kayit, "cubuklar"))};
}

// Serves both for storing a cut and for finding it again in `kesim_izi_geri_al`. A key added here
// needs its counterpart in `iz_oku`, or it is lost on reading.
Json iz_json(const KesimIzi& iz) { return {{"tarih", iz.tarih}, {"levhalar", iz.levhalar}, {"cubuklar", iz.cubuklar}}; }

}  // namespace

std::filesystem::path kesim_izi_dosyasi() { return depo::veri_dizini() / "kesim_izleri.json"; }

void kesim_izi_kaydet(std::string_view proje, const KesimIzi& iz) {
  depo::degistir(kesim_izi_dosyasi(), [&] {
    Json dosya = belge();
    Json& izler = dosya["projeler"][std::string(proje)];
    // The brackets above create a null for a project without cuts, and this turns it into a list.
    if (!izler.is_array()) izler = Json::array();
    izler.push_back(iz_json(iz));
    depo::yaz_json(kesim_izi_dosyasi(), dosya);
  });
}

bool kesim_izi_geri_al(std::string_view proje, const KesimIzi& iz) {
  // As stored and read back: a number keeps its value through the file.
  const Json kayit = json::parse(json::write(iz_json(iz)));
  return depo::degistir(kesim_izi_dosyasi(), [&] {
    Json dosya = belge();
    Json& izler = dosya["projeler"][std::string(proje)];
    // An unknown project ends here. The null that the brackets added exists only in this copy,
    // which is not written.
    if (!izler.is_array()) return false;
    // Counts down to find the latest equal cut: from A, B, A, taking back A removes the third and
    // leaves A, B. Testing before the decrement also ends the loop properly on an empty list, as
    // the index is unsigned.
    for (std::size_t i = izler.size(); i-- > 0;) {
      if (izler[i] != kayit) continue;
      izler.erase(i);
      depo::yaz_json(kesim_izi_dosyasi(), dosya);
      return true;
    }
    return false;
  });
}

std::vector<KesimIzi> kesim_izleri(std::string_view proje) {
  const Json dosya = belge();
  const Json& izler = json::get(json::get(dosya, "projeler"), proje);
  // A project that the store does not name gives an empty result, not an error.
  if (izler.is_null()) return {};
  return json::read_each(json::as_list(izler), iz_oku);
}

}  // namespace morvel::sertifika
