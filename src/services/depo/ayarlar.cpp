// The settings with their default table, and the list of recent files kept among them.
#include <nlohmann/json.hpp>

#include "base/os/files.h"
#include "services/depo/depo.h"

namespace morvel::depo {
namespace {

// Saved files show each number in the form it has here: 75.0 stays a real and 6000 an integer.
constexpr std::string_view VARSAYILAN_AYARLAR_METNI = R"({
  "dil": "tr",
  "kg_gun": 75.0,
  "adam_gun_maliyeti": 0.0,
  "para_birimi": "EUR",
  "kisi": 1,
  "genel_gider_orani": 0.0,
  "kar_marji": 0.0,
  "ambalaj_fiyat_kg": 0.0,
  "nakliye_fiyat_kg": 0.0,
  "hammadde_agirlik_esasi": "net",
  "onbellek_mb": 1024,
  "firma": {"ad": "", "logo": "", "adres": "", "iletisim": ""},
  "fabtrack": {"proje_no": "", "belge_no": "1", "revizyon": ""},
  "teklif": {"musteri": "", "gecerlilik_gun": 30, "teslim": "", "odeme": "", "notlar": "", "hazirlayan": ""},
  "hammadde_ayarlari": {
    "yogunluk_kg_dm3": 7.85,
    "levha_ebatlari_mm": [[1500, 3000], [2000, 6000]],
    "nesting_payi": 0.1,
    "dxf_yoksa_fire": 0.25,
    "cubuk_boyu_mm": 6000,
    "kerf_mm": 3,
    "bukum_k": 0.27311,
    "uc_payi_mm": 10,
    "agirlik_sapma_esigi": 0.05
  },
  "nesting_ayarlari": {
    "kenar_payi_mm": 10,
    "parca_arasi_mm": 8,
    "dondurme": true,
    "sekil": true,
    "acinim": true,
    "acinim_klasorle": true,
    "ozel_levha": true,
    "kalite_birlestir": true,
    "doluluk_hedefi": 0.93,
    "deneme_sayisi": 6,
    "hadde_yonu": false,
    "sure_butcesi_sn": 20,
    "artik_min_mm": 300,
    "artik_once": true,
    "karsilastir": true
  },
  "operasyon_ayarlari": {
    "yontem": "kg_gun",
    "kesim_hizi_mm_dk": {"3": 4000, "4": 3500, "5": 3000, "6": 2500, "8": 2000,
                         "10": 1600, "12": 1300, "15": 1000, "20": 700, "25": 500},
    "delme_sn": 1.5,
    "levha_hazirlik_dk": 5,
    "bukum_dk_adet": 1.5,
    "kaynak_kg_saat": 20,
    "kaynak_yontem": "kg",
    "kaynak_dikis_orani": 0.3,
    "kaynak_dikis_mm_dk": 300,
    "boya_m2_saat": 12,
    "montaj_kg_saat": 60,
    "saat_ucreti": {"kesim": 40, "bukum": 35, "kaynak": 30, "boya": 25, "montaj": 30}
  },
  "son_dosyalar": []
})";

/// A stored K factor of exactly this value counts as the default, rounded, and loads as the default.
constexpr double YUVARLANMIS_BUKUM_K = 0.27;

constexpr std::string_view AYAR_DOSYASI = "ayarlar.json";

// Goes through `veri_dizini()`, so even asking for the path creates the data directory, and on
// first use may copy an older one there.
fs::path ayar_dosyasi() { return veri_dizini() / AYAR_DOSYASI; }

const Json& bukum_k(const Json& ayarlar) { return json::get(json::get(ayarlar, "hammadde_ayarlari"), "bukum_k"); }

}  // namespace

const Json& VARSAYILAN_AYARLAR() {
  // Parsed once, at the first call, and shared by every later one. Callers that change settings
  // work on a copy, as `ayar_blogu` and `ayarlar_kaydet` do.
  static const Json tablo = json::parse(VARSAYILAN_AYARLAR_METNI);
  return tablo;
}

Json ayar_blogu(std::string_view blok, const Json& ust) {
  Json sonuc = json::at(VARSAYILAN_AYARLAR(), blok);
  // `update` swaps whole members: with {"saat_ucreti": {"kesim": 50}} over "operasyon_ayarlari",
  // the result has no "bukum" rate, while `ayarlar_kaydet` would keep its 35.
  if (json::truthy(ust)) sonuc.update(json::as_object(ust));
  return sonuc;
}

Json ayarlar_yukle() {
  Json ayarlar = oku_json(ayar_dosyasi(), VARSAYILAN_AYARLAR());
  // The comparison is exact: 0.27 becomes 0.27311, but 0.271 stays. Only the loaded copy changes
  // here; the file keeps 0.27 until these settings are saved.
  if (bukum_k(ayarlar) == YUVARLANMIS_BUKUM_K) ayarlar["hammadde_ayarlari"]["bukum_k"] = bukum_k(VARSAYILAN_AYARLAR());
  return ayarlar;
}

std::vector<fs::path> varsayilan_okunan_ayarlar() {
  std::vector<fs::path> bozuklar;
  for (const fs::path& yol : {ayar_dosyasi(), fiyat_dosyasi()}) {
    // A pipe or a folder where the file should be is read as the defaults too.
    if (os::exists(yol) && (!os::is_file(yol) || !okunabilen_json(yol))) bozuklar.push_back(yol);
  }
  return bozuklar;
}

std::string kayitli_dil() {
  // The path is built without `ayar_dosyasi()`, which would create the directory.
  const std::optional<Json> kayitli = okunabilen_json(veri_dizini_yolu() / AYAR_DOSYASI);
  return kayitli && json::get(*kayitli, "dil") == "en" ? "en" : "tr";
}

Json ayarlar_kaydet(const Json& ayarlar) {
  Json tam = VARSAYILAN_AYARLAR();
  // The base is the defaults, not the stored file: saving just {"kisi": 2} puts a stored
  // "kar_marji" of 0.2 back to 0.0. To keep the other settings, load them all, change them and
  // pass the whole. `birlestir` changes `tam` in place, so the value returned is the one written.
  yaz_json(ayar_dosyasi(), birlestir(tam, ayarlar));
  return tam;
}

std::vector<std::string> son_dosya_ekle(const std::string& yol, std::size_t azami) {
  // The lock spans load and save, so two programs adding a file at once both get it listed. The
  // save inside takes the same lock again, which its holder may do.
  return degistir(ayar_dosyasi(), [&] {
    Json ayarlar = ayarlar_yukle();
    std::vector<std::string> dosyalar = {yol};
    for (const Json& eski : json::if_truthy(ayarlar, "son_dosyalar").list()) {
      if (json::as_text(eski) != yol) dosyalar.push_back(json::as_text(eski));
    }
    // Missing files go before the cut, so they use up no places: of 12 entries with 3 missing, 9
    // stay under a limit of 10. `yol` itself is dropped too if it does not exist.
    std::erase_if(dosyalar, [](const std::string& dosya) { return !os::exists(os::to_path(dosya)); });
    // Without the test, `resize` would pad a short list with empty names.
    if (dosyalar.size() > azami) dosyalar.resize(azami);
    ayarlar["son_dosyalar"] = dosyalar;
    ayarlar_kaydet(ayarlar);
    return dosyalar;
  });
}

}  // namespace morvel::depo
