// One file of the corpus analysed again, its outputs written and checked, and what went wrong found.
#include <nlohmann/json.hpp>
#include <set>

#include "base/clock.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "cutting/artik/artik.h"
#include "cutting/cutsheet/cutsheet.h"
#include "cutting/nesting/nesting.h"
#include "documents/fabtrack/fabtrack.h"
#include "documents/rapor/rapor.h"
#include "formats/xlsx/reader.h"
#include "model/nestkayit/ayar.h"
#include "projects/derlem/ic.h"
#include "services/depo/depo.h"

namespace morvel::derlem {
namespace {

/// A report with fewer worksheets than this was cut short.
constexpr std::size_t ASGARI_SAYFA = 10;
/// Findings are cut to this many characters.
constexpr std::size_t AZAMI_METIN = 300;
/// How a part that fits on no standard sheet is told.
constexpr std::string_view SIGMAZ = "standart levhaya sığmıyor";
/// Used when the settings name no standard sheet.
constexpr std::string_view YEDEK_EBATLAR = "[[1500, 3000], [2000, 6000]]";

std::string kisalt(std::string_view metin) { return text::left(metin, AZAMI_METIN); }

// Gathers findings instead of stopping at the first: the checks append to `bulgular` in the order
// they are called. The analyser is held by reference, so it has to outlive this object.
class Denetci {
 public:
  Denetci(Analizci& is, const fs::path& gecici) : is_(is), gecici_(gecici) {}

  void hata(std::string tur, std::string metin) { bulgular.push_back({"HATA", std::move(tur), std::move(metin)}); }

  // Has no catch of its own, unlike the three checks after it, so an exception here leaves
  // bir_dosya.
  void bom_denetle(const Json& ozet) {
    if (json::integer(ozet, "kalem") < 1) hata("BOM", "hiç kalem okunmadı");
    // A tree sheet without rows counts as no tree. The name is compared in both report languages.
    const bool agacli = std::ranges::any_of(is_.sayfalar(), [](const Sayfa& s) {
      return (s.ad == "BOM Ağacı" || s.ad == "BOM Tree") && !s.satirlar.empty();
    });
    if (!agacli) hata("BOM", "BOM ağacı boş");
    for (const Uyari& uyari : is_.bom().uyarilar) {
      if (uyari.tur == "KESIM") hata("KESİM", kisalt(uyari.objekt_id + ": " + uyari.aciklama));
    }
    // The text has to begin with the words that veri_ayir holds in OZET, or the total would not be
    // recognised and dropped there. A count of 0 adds nothing.
    if (const int sayi = json::integer(ozet, "kesim_hata"))
      hata("KESİM", fmt::format("Kesim Kontrol sayfasında {} HATA", sayi));
  }

  // The try spans the whole body, so a report that cannot be written becomes a finding and the
  // checks after it still run.
  void rapor_denetle() try {
    const fs::path kitap = rapor::rapor_yaz(is_.izlemeli_sayfalar(), gecici_ / "rapor.xlsx");
    // The workbook is read back from disk, so the count is of what was really written: 9 sheets
    // give a finding, 10 pass.
    const std::size_t sayi = xlsx::read(kitap).size();
    if (sayi < ASGARI_SAYFA) hata("EXCEL", fmt::format("yalnız {} sayfa", sayi));
  } catch (const std::exception& e) {
    hata("EXCEL", kisalt(std::string("Excel yazılamadı: ") + e.what()));
  }

  // Nests the parts on the stock with the settings of the analysis, produces the cut sheets under
  // the temporary directory and turns the error rows of their control list into findings.
  void kesim_denetle(Json& ozet) try {
    const Json& ayarlar = is_.ayarlar();
    const Json nesting_ayari = depo::ayar_blogu("nesting_ayarlari", json::get(ayarlar, "nesting_ayarlari"));
    const Json& ebatlar = json::get(json::get(ayarlar, "hammadde_ayarlari"), "levha_ebatlari_mm");
    const std::vector<StokLevhaKaydi> stok = artik::levha_stogu(ayarlar);
    const NestingAyari ayar = nestkayit::ayar_oku(nesting_ayari);
    const std::vector<GrupSonucu> gruplar = nesting::nesting_hesapla(
        is_.ha(), stok, nestkayit::levha_ebatlari_oku(ebatlar.is_null() ? json::parse(YEDEK_EBATLAR) : ebatlar), ayar);
    // With nothing placed on a sheet there is nothing to cut. `ozet` then gets no "cutsheet_hata",
    // which sets this case apart from the 0 of a run without errors.
    if (std::ranges::none_of(gruplar, [](const GrupSonucu& g) { return !g.levhalar.empty(); })) return;
    const cutsheet::KesimCiktisi cikti = cutsheet::cutsheet_uret(
        gruplar, is_.ha().sac_parcalar, is_.profil(), is_.dosya().parent_path(), gecici_ / "kesim", kok_adi(),
        {.ayar = ayar,
         .stok = stok,
         .agirlik_esigi = analiz::agirlik_sapma_esigi(is_.ha().ayar()),
         .bukum_k = analiz::bukum_k(is_.ha().ayar())});
    int sayi = 0;
    for (const cutverify::KontrolSatiri& satir : cikti.kontrol) {
      if (satir.seviye != cutverify::Seviye::kHata) continue;
      ++sayi;
      hata("KESİM DXF", kisalt(fmt::format("{} {} levha {}: {}", satir.kontrol, satir.objekt_id, satir.levha_metni(),
                                           satir.aciklama)));
    }
    ozet["cutsheet_hata"] = sayi;
  } catch (const std::exception& e) {
    hata("KESİM DXF", kisalt(std::string("üretilemedi: ") + e.what()));
  }

  // Writes the weld log from the parts list, then checks the file against that same list. Rows
  // below error level are passed over.
  void weld_log_denetle() try {
    const fs::path kitap = gecici_ / "fabtrack.xlsx";
    fabtrack::fabtrack_yaz(is_.bom(), kitap, kok_adi(), {.ha = &is_.ha()});
    for (const fabtrack::FabtrackDenetimSatiri& satir : fabtrack::fabtrack_denetle(is_.bom(), kitap)) {
      if (satir.sev != fabtrack::Seviye::hata) continue;
      hata("WELD LOG",
           kisalt(fmt::format("{} satır {} {}: {}", satir.kontrol, satir.satir.text_or_empty(), satir.oid, satir.ac)));
    }
  } catch (const std::exception& e) {
    hata("WELD LOG", kisalt(std::string("üretilemedi: ") + e.what()));
  }

  std::vector<Bulgu> bulgular;

 private:
  // A root with an empty number gives "X", so the outputs named after it never get an empty name.
  std::string kok_adi() const {
    const std::string& no = is_.bom().kok->objekt_id;
    return no.empty() ? "X" : no;
  }

  Analizci& is_;
  fs::path gecici_;
};

/// The part that a finding about a sheet is on: the first word of its text, after an optional "SINIR".
std::string parca_anahtari(const std::string& metin) {
  // "SINIR P12: ..." and "P12: ..." both give "P12", so findings on one part share a key. A text
  // that does not match is its own key.
  static const Regex desen(R"(^(?:SINIR\s+)?([^\s:]+))");
  if (const Match eslesme = desen.match(metin)) return eslesme[1];
  return metin;
}

}  // namespace

// Keeps the findings in order but for two changes: an error about a part too big for the sheets
// becomes a "VERİ" finding, as the data is at fault and not the program, and the total of the
// control sheet goes when single cutting errors are listed too.
std::vector<Bulgu> detail::veri_ayir(const std::vector<Bulgu>& bulgular) {
  constexpr std::string_view OZET = "Kesim Kontrol sayfasında";
  // Judged on the findings as they came in, so a detail that is turned into "VERİ" below still
  // makes the total redundant.
  const bool ayrintili =
      std::ranges::any_of(bulgular, [&](const Bulgu& b) { return b.tur == "KESİM" && !b.metin.starts_with(OZET); });
  std::set<std::string> parcalar;
  std::vector<Bulgu> sonuc;
  for (const Bulgu& b : bulgular) {
    if (b.seviye == "HATA" && text::contains(b.metin, SIGMAZ)) {
      // The set lets the first finding of a part through and drops the later ones, even when their
      // wording differs.
      if (parcalar.insert(parca_anahtari(b.metin)).second)
        sonuc.push_back({"VERİ", "LEVHA", text::replace(text::replace(b.metin, "SINIR ", ""), "SINIR: ", "")});
    } else if (!(b.seviye == "HATA" && b.metin.starts_with(OZET) && ayrintili)) {
      sonuc.push_back(b);
    }
  }
  return sonuc;
}

// Gives no summary when the file could not be analysed, with one "OKUMA" finding that says why.
// Otherwise the summary comes with whatever the checks found, which may be nothing.
std::pair<std::optional<Json>, std::vector<Bulgu>> bir_dosya(const fs::path& yol, bool tam, const fs::path& gecici,
                                                             const AnalizciFabrikasi& fabrika,
                                                             const Kosullar& kosullar) {
  const std::unique_ptr<Analizci> is = fabrika();
  const clock::Stopwatch kronometre;
  const Analizci::Sonuc sonuc = is->analiz(yol, kosullar);
  if (!sonuc.ok) {
    // An unrecognised format is told first, even if an error text came with it.
    const std::string metin = sonuc.taninmadi      ? "format tanınmadı (sihirbazla profil kaydedilmeli)"
                              : sonuc.hata.empty() ? "analiz başarısız"
                                                   : kisalt(sonuc.hata);
    return {std::nullopt, {{"HATA", "OKUMA", metin}}};
  }
  Json ozet = ozet_cikar(is->sayfalar(), is->bom());
  // Taken before the checks, so the time covers the analysis and its summary but not the writing
  // of outputs.
  ozet["sure_s"] = num::round(kronometre.seconds(), 1);

  Denetci denetci(*is, gecici);
  denetci.bom_denetle(ozet);
  denetci.rapor_denetle();
  // The cutting and weld log checks run only on request. The first of them also writes into
  // `ozet`, so the summary is not moved out before they are done.
  if (tam) {
    denetci.kesim_denetle(ozet);
    denetci.weld_log_denetle();
  }
  return {std::move(ozet), detail::veri_ayir(denetci.bulgular)};
}

}  // namespace morvel::derlem
