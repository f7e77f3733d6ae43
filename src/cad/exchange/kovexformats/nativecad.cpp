// From a native-geometry reader's result to a STEP file and the warnings for the user.
#include "cad/exchange/kovexformats/nativecad.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ranges>
#include <set>

#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexformats/dikis.h"
#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;
using Metinler = std::vector<std::string>;

/// Names listed in one warning.
constexpr std::size_t GOSTERILEN_AD = 6;

// The mutex guards the reader itself, not the calls made to it.
struct OkuyucuYuvasi {
  std::mutex kilit;
  NativecadGeo okuyucu;
};

// The static is built on first use, so a host may set its reader even while other globals are
// still being initialised.
OkuyucuYuvasi& yuva() {
  static OkuyucuYuvasi tek;
  return tek;
}

GeometriSonucu ac(const fs::path& dosya) {
  std::unique_lock kilit(yuva().kilit);
  // The reader is copied under the lock and called after its release. A long read therefore holds
  // up neither other conversions nor nativecad_geo_ayarla, and it finishes with the reader it
  // began with. It also means that several threads may run the reader at once.
  const NativecadGeo okuyucu = yuva().okuyucu;
  kilit.unlock();
  // Calling an empty std::function would throw bad_function_call. The "yok" result instead takes
  // this text into the error that sw_step_e_cevir reports.
  if (!okuyucu)
    return {.tur = "yok", .uyari = {"bu dosya türünün geometrisi okunamıyor; STEP olarak kaydedip deneyin"}};
  return okuyucu(dosya);
}

// The limit is tested before the costly sewing: 120000 triangles pass, 120001 throw.
// govdeleri_topla turns the throw into a warning for that mesh alone.
TopoDS_Shape ag_govde_sekli(const AgGovdesi& govde) {
  if (govde.ucgen.size() > SW_AG_UCGEN_SINIRI) {
    throw KovexHata("ağ çok büyük ({} üçgen; sınır {})", govde.ucgen.size(), SW_AG_UCGEN_SINIRI);
  }
  return ucgenlerden_sekil(govde.kose, govde.ucgen, govde.ad);
}

struct Govdeler {
  std::vector<MontajKatisi> hepsi;  ///< The exact ones, then the meshes.
  Metinler ag_adlari;               ///< Of each mesh among them.
  Metinler alinmayanlar;            ///< A warning for each mesh that is not.
};

// Named solids count only beside a whole shape; if `sekil` is null, `katilar` is ignored.
Govdeler govdeleri_topla(const GeometriSonucu& geometri, const std::string& kok_ad) {
  Govdeler govdeler;
  if (!geometri.sekil.IsNull()) {
    for (const auto& [ad, kati] : geometri.katilar) govdeler.hepsi.push_back({ad, kati});
    if (geometri.katilar.empty()) govdeler.hepsi.push_back({kok_ad, geometri.sekil});
  }
  for (const AgGovdesi& ag : geometri.ag.govdeler) {
    const std::string& ad = ag.ad.empty() ? kok_ad : ag.ad;
    try {
      const TopoDS_Shape sekil = ag_govde_sekli(ag);
      // Nothing is added until the shape exists, so a refused mesh leaves both lists as they were.
      // They must grow together, because ozetle compares their sizes.
      govdeler.hepsi.push_back({ad, sekil});
      govdeler.ag_adlari.push_back(ad);
    } catch (const KovexHata& hata) {
      govdeler.alinmayanlar.push_back(fmt::format("{}: {}; bu bileşen alınmadı", ad, hata.what()));
    }
  }
  return govdeler;
}

std::string neden(const Metinler& uyarilar, std::string_view yoksa) {
  return uyarilar.empty() ? std::string(yoksa) : text::join(uyarilar, "; ");
}

// Several bodies are gathered into one shape, so their own names are not passed on. The caller has
// already ruled out an empty list.
void tek_urun_yaz(const std::vector<MontajKatisi>& govdeler, const fs::path& hedef, const std::string& ad) {
  Sekiller sekiller;
  for (const MontajKatisi& govde : govdeler) sekiller.push_back(govde.kati);
  // The copy is known by its source's name, in its id too: the import reads no number out of it.
  step_yaz(sekiller.size() == 1 ? sekiller.front() : kap(sekiller), hedef, ad, {}, {}, ad);
}

std::string ilk_adlar(const Metinler& adlar) { return text::join(adlar | std::views::take(GOSTERILEN_AD), ", "); }

// The count is of distinct names. With eight of them the text says 8, lists the first six and ends
// in " ...".
std::string yalniz_goruntu_uyarisi(const SwOzeti& ozet, bool montaj) {
  if (ozet.yalniz_hepsi && !montaj) return "Bu parça yalnız görüntü olarak açıldı; düzenlenemez";
  return fmt::format("{} bileşen yalnız görüntü olarak açıldı (katı çözülemedi; düzenlenemez): {}{}",
                     ozet.yalniz.size(), ilk_adlar(ozet.yalniz), ozet.yalniz.size() > GOSTERILEN_AD ? " ..." : "");
}

/// Most of a reader's remarks only explain a failure; these matter also after a success.
bool kullaniciya_gosterilir(std::string_view uyari) {
  // The choice goes by the wording of the remark, so a reader that phrases one differently has it
  // left out without notice.
  return text::starts_with_any(uyari, {"montaj bileşenlerle kurulamadı", "montaj kutusu", "hiç açılabilir"}) ||
         text::contains(uyari, "kutusundan");
}

SwCeviriBilgisi ozetle(const GeometriSonucu& geometri, const Govdeler& govdeler, bool montaj) {
  // The set sorts the names and merges repeats: three meshes of one name give one entry here, but
  // still count as three in `bilesen`.
  const std::set<std::string> yalniz(govdeler.ag_adlari.begin(), govdeler.ag_adlari.end());
  // `yalniz_hepsi` compares the unmerged names with the bodies; the set would come out too small
  // when names repeat.
  SwOzeti ozet{.yalniz = {yalniz.begin(), yalniz.end()},
               .yalniz_hepsi = govdeler.ag_adlari.size() == govdeler.hepsi.size(),
               .diger = govdeler.alinmayanlar};
  Metinler eksikler;
  for (const BilesenKaydi& bilesen : geometri.bilesenler) {
    if (bilesen.tur != "yok") continue;
    ozet.bulunamayan.push_back(bilesen.ad);
    eksikler.push_back(fmt::format("{} ({})", bilesen.ad, bilesen.neden.empty() ? "açılamadı" : bilesen.neden));
  }
  // Each match adds 1. These remarks reach the user as one count, not one by one.
  for (const std::string& uyari : geometri.uyari) ozet.bastirilan += uyari.starts_with("bastırılmış bileşen");

  Metinler uyarilar = govdeler.alinmayanlar;
  // Put in front, so that it comes before the warnings about meshes left out.
  if (!yalniz.empty()) uyarilar.insert(uyarilar.begin(), yalniz_goruntu_uyarisi(ozet, montaj));
  if (!eksikler.empty())
    uyarilar.push_back(fmt::format("{} bileşen alınamadı: {}", eksikler.size(), ilk_adlar(eksikler)));
  if (ozet.bastirilan > 0) uyarilar.push_back(fmt::format("{} bastırılmış bileşen atlandı", ozet.bastirilan));
  for (const std::string& uyari : geometri.uyari | std::views::filter(kullaniciya_gosterilir)) {
    uyarilar.push_back(uyari);
    // Only these and the refused meshes go into `diger`; the other warnings have members of their
    // own in the summary.
    ozet.diger.push_back(uyari);
  }
  return {.kati = yalniz.empty(),
          .uyarilar = std::move(uyarilar),
          .yalniz_goruntu = ozet.yalniz,
          .bilesen = govdeler.hepsi.size(),
          .montaj = montaj,
          .sw_ozet = ozet};
}

}  // namespace

void nativecad_geo_ayarla(NativecadGeo okuyucu) {
  // The old reader is destroyed under this lock, which is not recursive, so its destructor must
  // not call back into this function.
  const std::lock_guard kilit(yuva().kilit);
  yuva().okuyucu = std::move(okuyucu);
}

void to_json(Json& json, const SwCeviriBilgisi& bilgi) {
  const SwOzeti& ozet = bilgi.sw_ozet;
  // The braces become a JSON object only because every inner pair starts with a string; otherwise
  // the library would build an array.
  json = {{"bicim", "nativecad"},
          {"kati", bilgi.kati},
          {"uyari", text::join(bilgi.uyarilar, " · ")},
          {"uyarilar", bilgi.uyarilar},
          {"yalniz_goruntu", bilgi.yalniz_goruntu},
          {"bilesen", bilgi.bilesen},
          {"montaj", bilgi.montaj},
          {"sw_ozet",
           {{"yalniz", ozet.yalniz},
            {"yalniz_hepsi", ozet.yalniz_hepsi},
            {"bulunamayan", ozet.bulunamayan},
            {"bastirilan", ozet.bastirilan},
            {"diger", ozet.diger}}}};
}

SwCeviriBilgisi sw_step_e_cevir(const fs::path& kaynak, const fs::path& hedef) {
  const std::string dosya_adi = os::to_text(kaynak.filename());
  const std::string kok_ad = os::to_text(kaynak.stem());
  // Any other extension is treated as a part.
  const bool montaj = os::lower_extension(kaynak) == ".sldasm";

  ilerleme_ayarla(Asama::okuma, std::nullopt, "Nativecad dosyası okunuyor: " + dosya_adi);
  const GeometriSonucu geometri = ac(kaynak);
  // A result of any other kind goes on, even without geometry, and is caught by the check for an
  // empty body list.
  if (geometri.tur == "yok") {
    throw KovexHata("Nativecad dosyası açılamadı: {}. Neden: {}", dosya_adi, neden(geometri.uyari, "dosya çözülemedi"));
  }
  const Govdeler govdeler = govdeleri_topla(geometri, kok_ad);
  if (govdeler.hepsi.empty()) {
    // On failure the reader's remarks are given unfiltered, after the reasons for the refused
    // meshes.
    Metinler nedenler = govdeler.alinmayanlar;
    nedenler.insert(nedenler.end(), geometri.uyari.begin(), geometri.uyari.end());
    throw KovexHata("Nativecad dosyasından geometri alınamadı: {}. Neden: {}", dosya_adi,
                    neden(nedenler, "geometri bulunamadı"));
  }

  ilerleme_ayarla(Asama::okuma, std::nullopt, "STEP olarak yazılıyor");
  // An assembly with a single named solid is still written as an assembly, which keeps that name.
  // One with only a single mesh has one body and no named solids, so it becomes one product named
  // after the file.
  const bool adli_katilar = !geometri.sekil.IsNull() && !geometri.katilar.empty();
  if (montaj && (govdeler.hepsi.size() > 1 || adli_katilar)) {
    step_montaj_yaz(govdeler.hepsi, hedef, kok_ad);
  } else {
    tek_urun_yaz(govdeler.hepsi, hedef, kok_ad);
  }
  return ozetle(geometri, govdeler, montaj);
}

}  // namespace morvel::kovexformats
