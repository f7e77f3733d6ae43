// Collects, lays out and writes the catalogue. All lengths are in mm.
#include "cutting/cutsheet/katalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <future>
#include <map>

#include "base/order.h"
#include "base/os/files.h"
#include "base/os/plain_name.h"
#include "base/os/thread.h"
#include "cutting/cutdoc/dosyalar.h"
#include "cutting/cutsheet/gorunus.h"
#include "cutting/cutsheet/grup.h"
#include "cutting/nesting/kalite.h"

namespace morvel::cutsheet {
namespace {

using dxffile::Document;

// Groups the sheet parts by thickness and grade and draws each group twice: into a file of its
// own, and as a band of the catalogue of all groups. katalog_ciz lets the parts flow into rows and
// returns the height used, which the second pass needs to stack the bands. girdiyi_ciz draws a
// single part with its side view and dimensions and returns its room, by which the row moves on.
constexpr double kBaslikYazisi = 80;
constexpr double kBaslikSatiri = 60;  // Above the block's lower edge, like the first row.
constexpr double kIlkSira = 300;
constexpr double kEnDarBosluk = 260;
constexpr double kSiraPayi = 160;
constexpr double kBlokUstu = 400;
constexpr double kOlcuUzakligi = 90;
constexpr double kKenarYaziOrani = 14;
constexpr double kEnKucukYazi = 12;
// Sides that differ only by rounding do not count as upright.
constexpr double kDonmePayi = 1e-6;
// Stands in for a part whose size is not known, so that it still gets a place in the catalogue.
constexpr Vec2 kBilinmeyenEbat{300, 300};

/// By thickness and group grade, then by part number in the order of the list.
using Gruplar = std::map<std::pair<double, std::string>, OrderedMap<std::string, KatalogGirdisi>>;

Gruplar grupla(std::span<const analiz::SacParca> sac_parcalar, const KaynakBulucu& kaynaklar, const NestingAyari& ayar,
               std::optional<double> bukum_k) {
  Gruplar gruplar;
  for (const analiz::SacParca& sac : sac_parcalar) {
    // Parts without a thickness share the group of thickness 0, which sorts first.
    auto& grup = gruplar[{sac.malzeme.kalinlik.value_or(0), nesting::grup_kalitesi(sac.malzeme.kalite, ayar)}];
    const std::string& id = sac.parca->objekt_id;
    if (KatalogGirdisi* girdi = grup.find(id)) {
      // Only the count grows; the size and the drawing stay those of the first entry with this
      // number.
      girdi->adet += sac.adet();
    } else {
      const Vec2 ebat = sac.ebat ? Vec2{sac.ebat->en_mm, sac.ebat->boy_mm} : kBilinmeyenEbat;
      grup.set(id, {id, sac.adet(), ebat, parca_bilgisi(sac, kaynaklar.bul(sac)), bukum_k});
    }
  }
  return gruplar;
}

// Puts the longer side level: 300 x 800 becomes 800 x 300.
Vec2 yatik(Vec2 ebat) { return {std::max(ebat.x, ebat.y), std::min(ebat.x, ebat.y)}; }

/// Draws one part with its views, and gives the room that they take.
Vec2 girdiyi_ciz(Document& doc, const KatalogGirdisi& girdi, Vec2 kose) {
  // Without a readable contour this is null, and the listed size is drawn instead.
  const auto kaynak = girdi.parca.kaynak ? kaynak_cizim(*girdi.parca.kaynak) : nullptr;
  // Bend lines without a contour lie in the rectangle of the listed size, so they must turn with it too.
  const Vec2 cizildigi_gibi = kaynak ? kaynak->geometri->kutu.size() : girdi.ebat;
  const Vec2 ebat = yatik(cizildigi_gibi);
  // The size is already turned, so the flag must tell that the source stands upright: a 300 x 800
  // contour goes into an 800 x 300 box with the flag set.
  const ParcaCizimi cizim = parcayi_yerlestir(doc, girdi.parca,
                                              {.konum = kose,
                                               .ebat = ebat,
                                               .dondu = cizildigi_gibi.y > cizildigi_gibi.x + kDonmePayi,
                                               .etiket = fmt::format("{}  x{:g}", girdi.objekt_id, girdi.adet)});
  // Works on the outline and bend lines as they were placed, so it has to follow the placing. It
  // gives 0 when no side view is drawn.
  const double yan_gorunus = yan_gorunus_ciz(doc, cizim.dis, cizim.bukum_yan, girdi.parca.kalinlik, girdi.bukum_k);
  // The text follows the height of the part but stays legible: 420 gives 30, while 100 would give
  // about 7 and is raised to 12.
  olculendir(doc, {kose, kose + ebat}, kOlcuUzakligi, std::max(ebat.y / kKenarYaziOrani, kEnKucukYazi));
  return ebat + Vec2{yan_gorunus, 0};
}

}  // namespace

double katalog_ciz(Document& doc, std::span<const KatalogGirdisi> parcalar, double y0, std::string_view baslik,
                   double satir_genislik, double bosluk) {
  cutdoc::yazi(doc, baslik, kBaslikYazisi, {0, y0 + kBaslikSatiri}, {.layer = cutdoc::katman::BASLIK});
  // The default of 200 is therefore widened to 260.
  bosluk = std::max(bosluk, kEnDarBosluk);
  Vec2 imlec{0, y0 + kIlkSira};
  double sira_yuksekligi = 0;
  const auto alani = [](const KatalogGirdisi& girdi) { return girdi.ebat.x * girdi.ebat.y; };
  for (const KatalogGirdisi& girdi : order::sorted_descending(parcalar, alani)) {
    // Only the lying part is measured here, since the width of a side view is known after drawing.
    // The first part of a row is placed however wide it is.
    if (imlec.x > 0 && imlec.x + yatik(girdi.ebat).x > satir_genislik) {
      imlec = {0, imlec.y + sira_yuksekligi + bosluk + kSiraPayi};
      sira_yuksekligi = 0;
    }
    const Vec2 yer = girdiyi_ciz(doc, girdi, imlec);
    imlec.x += yer.x + bosluk;
    sira_yuksekligi = std::max(sira_yuksekligi, yer.y);
  }
  // One row 1000 high gives 300 + 1000 + 400 = 1700; an empty list gives 700.
  return imlec.y + sira_yuksekligi + kBlokUstu - y0;
}

std::vector<fs::path> katalog_dxf_uret(std::span<const analiz::SacParca> sac_parcalar, const KaynakBulucu& kaynaklar,
                                       const fs::path& hedef_klasor, std::string_view kok_ad, const NestingAyari& ayar,
                                       std::optional<double> bukum_k) {
  os::make_dirs(hedef_klasor);
  const std::string kok = cutdoc::dosya_koku(kok_ad);
  struct Bolum {
    std::vector<KatalogGirdisi> girdiler;
    std::string baslik;
    std::string ad;
    Document doc = cutdoc::yeni_doc();
    double yukseklik = 0;
  };
  std::vector<Bolum> bolumler;
  cutdoc::DosyaAdlari adlar;
  for (auto& [anahtar, grup] : grupla(sac_parcalar, kaynaklar, ayar, bukum_k)) {
    const auto& [kalinlik, kalite] = anahtar;
    // The reference holds only until the next group is added, so it must not be kept beyond this
    // round. The entries are moved in first because the heading below counts them.
    Bolum& bolum = bolumler.emplace_back(Bolum{.girdiler = std::move(grup).values()});
    bolum.baslik = fmt::format("PARCA KATALOGU  {:g} mm {}  -  {} farkli parca, {:g} adet  -  {}", kalinlik, kalite,
                               bolum.girdiler.size(), order::sum(bolum.girdiler, &KatalogGirdisi::adet), kok_ad);
    bolum.ad =
        adlar.ayir(os::fit_name(kok, fmt::format("_Parcalar_{:g}mm_{}.dxf", kalinlik, cutdoc::dosya_kalitesi(kalite))));
  }
  // Each group's catalogue is drawn on its own, side by side; the catalogue of all groups needs their heights, so it is
  // drawn after them, while they are saved.
  os::for_each_parallel(bolumler.size(), os::worker_count(), [&](std::size_t sira) {
    // Each worker touches only its own section, and the list no longer grows, so the references
    // stay valid.
    Bolum& bolum = bolumler[sira];
    bolum.yukseklik = katalog_ciz(bolum.doc, bolum.girdiler, 0, bolum.baslik);
  });
  // Reads only the entries, headings and heights, while the saving below uses the separate
  // drawings and names. Nothing may change the sections until its result is fetched.
  auto birlesik = os::in_parallel([&] {
    Document doc = cutdoc::yeni_doc();
    double taban = 0;
    for (const Bolum& bolum : bolumler) {
      // Bands go downwards, each base line lowered by its own height first: heights 1700 and 2000
      // give base lines -2300 and -4900, which leaves 600 between the bands.
      taban -= bolum.yukseklik + BANT_ARASI_MM;
      katalog_ciz(doc, bolum.girdiler, taban, bolum.baslik);
    }
    return doc;
  });
  std::vector<fs::path> dosyalar = os::map_parallel(bolumler.size(), os::worker_count(), [&](std::size_t sira) {
    return cutdoc::kaydet(bolumler[sira].doc, hedef_klasor, bolumler[sira].ad);
  });
  Document hepsi = birlesik.get();
  // Without a group no file is written and the list stays empty, though the folder has been made.
  if (!dosyalar.empty())
    dosyalar.push_back(cutdoc::kaydet(hepsi, hedef_klasor, os::fit_name(kok, "_Parca_Katalogu.dxf")));
  return dosyalar;
}

}  // namespace morvel::cutsheet
