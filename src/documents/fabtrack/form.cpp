// Writes the weld-log workbook: the form that the shop fills in, and in front of it a summary that follows the form.
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "base/disk_cache.h"
#include "base/error.h"
#include "base/file_stamp.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "documents/fabtrack/duzen.h"
#include "documents/fabtrack/fabtrack.h"
#include "documents/fabtrack/satirlar.h"
#include "documents/fabtrack/unite.h"
#include "formats/image/image.h"
#include "formats/xlsx/workbook.h"

namespace morvel::fabtrack {
namespace {

using namespace sutun;
using xlsx::Formula;
using xlsx::Style;
using xlsx::Worksheet;

constexpr xlsx::Colour kKoyuMavi = 0x002060;
constexpr xlsx::Alignment kOrtali{xlsx::Horizontal::kCentre, xlsx::Vertical::kCentre, /*wrap=*/true};

const Style kKalin{.font = {{.bold = true}}};
const Style kCerceve{.border = 0x7F7F7F};
const Style kYuzde{.number_format = "0%"};
const Style kBant{.font = {{.bold = true, .colour = 0xFFFFFF}}, .fill = kKoyuMavi, .alignment = kOrtali};
const Style kSutunBasligi{.font = kKalin.font, .fill = 0xD9E1F2, .alignment = kOrtali};
const Style kGenelIlerleme{.font = kKalin.font, .number_format = kYuzde.number_format};

constexpr int kBaslikSatiri = 7;
constexpr double kBaslikSatiriPt = 24;  // Two such rows hold a heading of three lines.
constexpr int kYakinlastirmaYuzde = 85;
constexpr double kGorselEnPx = 176;
constexpr double kGorselBoyPx = 100;
constexpr double kGorselliSatirPt = 80;

/// The bands that group the columns.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kBantlar{{
    {"F5:L6", "ÜRETİM PARÇA KODLARI ve ÖLÇÜLERİ / PRODUCTION PART CODES and SIZES"},
    {"M5:N6", "KESİM / CUTTING"},
    {"O5:S6", "ÜRETİM / PRODUCTION"},
    {"T5:Y6", "KAYNAK / WELDING"},
    {"Z5:AA6", "ÖN MONTAJ-BOYA / PAINTING"},
    {"AB5:AC6", ""},
    {"AD5:AD6", ""},
}};

struct SutunTanimi {
  int no;
  double genislik;  ///< In characters.
  std::string_view baslik = {};
  int kapsam = 1;  ///< The columns that the heading spans.
};

constexpr std::array<SutunTanimi, 30> kSutunlar{{
    {A, 12.6, "Project No:"},
    {B, 6, "No:"},
    {C, 8, "Pos / Part No:", 2},
    {D, 13},
    {E, 26, "Picture / Görsel"},
    {F, 34, "Part Name:"},
    {G, 7, "Unit:"},
    {H, 9, "X"},
    {I, 9, "Y"},
    {J, 7, "Z"},
    {K, 11, "Unit Weight:"},
    {L, 13, "Total Weight Toplam Ağırlık (Kg)"},
    {M, 8, "Cutting Status"},
    {N, 10, "Cutting Finished (Kg)"},
    {O, 12, "Manufacturer No / İmalatçı"},
    {P, 12, "Product (Üretim) Start Date:"},
    {Q, 12, "Product Finish Date:"},
    {R, 8, "Manufacturing Status"},
    {S, 10, "Manufacture Finished (Kg)"},
    {T, 10, "Welder No:"},
    {U, 12, "Welding (Kaynak) Start Date:"},
    {V, 12, "Welding Finish Date:"},
    {W, 8, "Welding Status"},
    {X, 10, "Welding Finished (Kg)"},
    {Y, 10, "WPS No:"},
    {Z, 8, "Painting Status"},
    {AA, 10, "Painting Finished (Kg)"},
    {AB, 10, "Report No", 2},
    {AC, 4},
    {AD, 13, "Delivery Date"},
}};

std::string ana_sayfa_adi(std::string_view kok_id) {
  const std::string ad = xlsx::fit_sheet_name(kok_id);
  return ad.empty() || xlsx::same_sheet_name(ad, kOzetSayfasi) ? "FABTRACK" : ad;
}

void birlesik_yaz(Worksheet& sayfa, const xlsx::Range& alan, std::string_view metin, const Style& stil) {
  sayfa.merge(alan);
  sayfa.set(alan.first, std::string(metin), stil);
}

void anteti_yaz(Worksheet& sayfa, std::string_view proje_no, const FormAyari& ayar) {
  birlesik_yaz(sayfa, xlsx::range("A1:E6"), ayar.firma.antet_adi(),
               {.font = {{.bold = true, .size = 16, .colour = kKoyuMavi}}, .alignment = kOrtali});
  birlesik_yaz(sayfa, xlsx::range("F1:AA4"),
               "İMALAT VE KAYNAK TAKİP FORMU / MANUFACTURING and WELD LOG (FOR STEEL CONSTRUCTION)",
               {.font = {{.bold = true, .size = 14}}, .alignment = kOrtali});

  const std::string tarih = ayar.tarih.value_or(clock::today()).dotted();
  const text::Pairs kunye{
      {"Document No:", ayar.belge_no}, {"Project No:", proje_no}, {"Revision No:", ayar.revizyon}, {"Tarih", tarih}};
  int satir = 0;
  for (const auto& [etiket, deger] : kunye) {
    ++satir;
    birlesik_yaz(sayfa, {{satir, AB}, {satir, AC}}, etiket, kKalin);
    sayfa.set({satir, AD}, std::string(deger));
  }
}

void basliklari_yaz(Worksheet& sayfa) {
  for (const auto& [alan, metin] : kBantlar) birlesik_yaz(sayfa, xlsx::range(alan), metin, kBant);
  for (const auto& [no, genislik, baslik, kapsam] : kSutunlar) {
    sayfa.set_column_width(no, genislik);
    if (!baslik.empty())
      birlesik_yaz(sayfa, {{kBaslikSatiri, no}, {kBaslikSatiri + 1, no + kapsam - 1}}, baslik, kSutunBasligi);
  }
  for (const int satir : {kBaslikSatiri, kBaslikSatiri + 1}) sayfa.set_row_height(satir, kBaslikSatiriPt);
  sayfa.restyle_range(xlsx::range("A5:AD8"), kCerceve);
  sayfa.set_frozen_panes({{kIlkSatir, G}});
  sayfa.set_zoom(kYakinlastirmaYuzde);
  // Printed for the shop floor, every column stays on the page's width, and each page repeats the letterhead and the
  // headings, so that a loose page still says what it is and what its columns hold.
  sayfa.set_page_setup({.landscape = true, .fit_to_width = true, .title_rows = std::pair{1, kIlkSatir - 1}});
}

/// The end of a part number longer than its column would lie under the picture beside it.
void parca_no_sutununu_genislet(Worksheet& sayfa, std::span<const FabtrackSatiri> uniteler) {
  constexpr double kHarfGenisligi = 1.15;  // Widths count digits, and capitals are wider.
  constexpr double kAzamiGenislik = 40;
  double genislik = sayfa.column_width(D).value();
  for (const FabtrackSatiri& unite : uniteler)
    genislik = std::max(genislik, kHarfGenisligi * static_cast<double>(text::length(unite.objekt_id)));
  sayfa.set_column_width(D, std::min(genislik, kAzamiGenislik));
}

/// A text that begins with an ISO date becomes that date; any other stays as the shop typed it.
void tarih_yaz(Worksheet& sayfa, xlsx::Address yer, const Cell& deger) {
  const Style tarih_stili{.number_format = "DD.MM.YYYY"};
  const std::string* metin = deger.if_text();
  if (!metin) return sayfa.set(yer, xlsx::to_value(deger), tarih_stili);
  if (const auto tarih = Date::parse_iso(text::left(*metin, 10))) return sayfa.set(yer, DateTime{*tarih}, tarih_stili);
  sayfa.set(yer, *metin);
}

/// The kg of a row, or their totals, in the order of kKgSutunlari.
using Kglar = std::array<double, kKgSutunlari.size()>;

/// The finished share of the weight, as the formulas compute it.
double ilerleme(const Kglar& kg) { return kg[0] == 0 ? 0 : (kg[1] + kg[2] + kg[3]) / kg[0]; }

/// Gives the kg that the row's formulas compute.
Kglar uniteyi_yaz(Worksheet& sayfa, int satir, const FabtrackSatiri& unite) {
  using Hucreler = std::initializer_list<std::pair<int, Cell>>;
  const FabtrackDurumu& d = unite.durum;
  const Style ortada{.alignment = {{.vertical = xlsx::Vertical::kCentre}}};
  const auto oran = [](double yuzde) { return num::round(yuzde / 100, 2); };

  sayfa.restyle_range({{satir, A}, {satir, AD}}, kCerceve);
  for (const auto& [no, deger] : Hucreler{{B, unite.no},
                                          {C, unite.pos},
                                          {D, unite.objekt_id},
                                          {G, unite.adet},
                                          {H, unite.ebat.x},
                                          {I, unite.ebat.y},
                                          {J, unite.ebat.z},
                                          {K, unite.birim_kg}})
    sayfa.set({satir, no}, xlsx::to_value(deger), ortada);
  sayfa.set({satir, F}, unite.ad, {.alignment = {{.vertical = xlsx::Vertical::kCentre, .wrap = true}}});

  for (const auto& [no, yuzde] : {std::pair{M, d.kesim}, {R, d.uretim}, {W, d.kaynak}, {Z, d.boya}})
    sayfa.set({satir, no}, oran(yuzde), kYuzde);
  for (const auto& [no, deger] : Hucreler{{O, d.imalatci}, {T, d.kaynakci}, {Y, d.wps}, {AB, d.rapor}})
    sayfa.set({satir, no}, xlsx::to_value(deger));
  for (const auto& [no, deger] :
       Hucreler{{P, d.uretim_bas}, {Q, d.uretim_bit}, {U, d.kaynak_bas}, {V, d.kaynak_bit}, {AD, d.teslim}})
    tarih_yaz(sayfa, {satir, no}, deger);

  const KgGirdileri girdiler{
      unite.birim_kg.value_or(0), unite.adet, oran(d.kesim), oran(d.uretim), oran(d.kaynak), oran(d.boya)};
  Kglar kg{};
  for (std::size_t i = 0; const auto& [no, formul] : kg_formulleri(satir, girdiler)) {
    sayfa.set({satir, no}, formul);
    kg[i++] = formul.result.number().value_or(0);
  }
  sayfa.restyle({satir, L}, ortada);
  return kg;
}

/// Why a group weighs less here than in the parts list; empty when it does not.
std::string agirlik_notu(const OzAgirlik& agirlik) {
  if (agirlik.alt_gruplar.empty()) return {};
  const std::string gruplar = text::join(agirlik.alt_gruplar, ", ", [](const Kalem* grup) {
    return fmt::format("{} ×{:g}", grup->objekt_id, grup->miktar);
  });
  return fmt::format(
      "BOM birim ağırlığı {:g} kg. Ayrı satırda takip edilen alt gruplar çıkarıldı: {} (toplam çift sayılmaz).",
      *agirlik.birim_kg, gruplar);
}

/// The note of each part number, which is that of its first revision.
OrderedMap<std::string, std::string> agirlik_notlari(const UniteDizini& dizin) {
  OrderedMap<std::string, std::string> notlar;
  for (const Kalem* unite : dizin.uniteler())
    notlar.try_emplace(unite->objekt_id, agirlik_notu(dizin.oz_agirlik(*unite)));
  return notlar;
}

/// A picture read and encoded for the form; none for one that cannot be read.
struct Gorsel {
  std::string png;
  int en = 0, boy = 0;
};

DiskCacheSlot& saklanan_gorseller() {
  static DiskCacheSlot yer;
  return yer;
}

std::shared_ptr<const DiskCache> gorsel_onbellegi() { return saklanan_gorseller().get(); }

/// A picture as kept: its width and height on a line, then its PNG.
std::string gorsel_kaydi(const Gorsel& gorsel) { return fmt::format("{} {}\n{}", gorsel.en, gorsel.boy, gorsel.png); }

std::optional<Gorsel> kayittan_gorsel(std::string kayit) {
  const std::size_t satir_sonu = kayit.find('\n');
  if (satir_sonu == std::string::npos) return std::nullopt;
  const std::vector<std::string> olculer = text::split(std::string_view(kayit).substr(0, satir_sonu), " ");
  const std::optional<int> en = olculer.size() == 2 ? num::parse_int(olculer[0]) : std::nullopt;
  const std::optional<int> boy = olculer.size() == 2 ? num::parse_int(olculer[1]) : std::nullopt;
  if (!en || !boy || *en <= 0 || *boy <= 0) return std::nullopt;
  return Gorsel{kayit.substr(satir_sonu + 1), *en, *boy};
}

std::optional<Gorsel> gorsel_oku(const std::filesystem::path& dosya) try {
  const std::string bytes = os::read_file(dosya);
  // A picture is encoded by the build and the picture library, and kept by both beside its bytes.
  const std::shared_ptr<const DiskCache> saklayan = gorsel_onbellegi();
  const std::string anahtar =
      saklayan ? fmt::format("formgorseli|{}|{}", content_digest_of(bytes), image::codec_identity()) : "";
  if (saklayan) {
    if (std::optional<std::string> kayit = saklayan->find(anahtar)) {
      if (std::optional<Gorsel> bilinen = kayittan_gorsel(*std::move(kayit))) return bilinen;
    }
  }
  const image::Image okunan = image::Image::decode(bytes);
  Gorsel gorsel{okunan.png(), okunan.width(), okunan.height()};
  if (saklayan) saklayan->put(anahtar, gorsel_kaydi(gorsel));
  return gorsel;
} catch (const Error&) {
  return std::nullopt;  // The form serves without the picture, and the audit reports that it is missing.
}

/// The pictures of the units, read and encoded side by side.
std::vector<std::optional<Gorsel>> gorselleri_oku(std::span<const FabtrackSatiri> uniteler,
                                                  const Gorseller& gorseller) {
  return os::map_parallel(uniteler.size(), os::worker_count(), [&](std::size_t sira) {
    const auto* dosya = gorseller.find(uniteler[sira].objekt_id);
    return dosya ? gorsel_oku(*dosya) : std::nullopt;
  });
}

void gorsel_ekle(Worksheet& sayfa, int satir, Gorsel gorsel) {
  try {
    const double olcek = std::min(kGorselEnPx / gorsel.en, kGorselBoyPx / gorsel.boy);
    sayfa.add_png({satir, E}, std::move(gorsel.png), num::trunc_int(gorsel.en * olcek),
                  num::trunc_int(gorsel.boy * olcek));
    sayfa.set_row_height(satir, kGorselliSatirPt);
  } catch (const Error&) {
    // The form serves without the picture, and the audit reports that it is missing.
  }
}

/// The finished share of the weight of row `satir`, whose kg are `kg`. `sayfa` is empty, or names another sheet up to
/// its "!".
Formula ilerleme_formulu(int satir, const Kglar& kg, std::string_view sayfa = {}) {
  return {fmt::format("=IF({1}L{0}=0,0,({1}N{0}+{1}S{0}+{1}X{0})/{1}L{0})", satir, sayfa), ilerleme(kg)};
}

void toplamlari_yaz(Worksheet& sayfa, int satir, const Kglar& toplam) {
  sayfa.set({satir, F}, "TOPLAM", kKalin);
  for (std::size_t i = 0; i < kKgSutunlari.size(); ++i) {
    sayfa.set({satir, kKgSutunlari[i]}, toplam_hucresi(kKgSutunlari[i], satir, toplam[i]),
              {.font = kKalin.font, .number_format = "0.0"});
  }
  sayfa.set({satir + 1, F}, "GENEL İLERLEME (kesim 0,2 · üretim 0,4 · kaynak 0,4)", kKalin);
  sayfa.set({satir + 1, L}, ilerleme_formulu(satir, toplam), kGenelIlerleme);
  sayfa.set({satir + 2, F},
            "Not: alt kaynaklı grupları ayrı satırda olan grupların ağırlığı alt gruplar hariçtir; toplam BOM üretim "
            "ağırlığına eşittir.",
            {.font = {{.italic = true, .size = 9, .colour = 0x555555}}});
}

/// The units with the kg that their rows compute.
struct YazilanUniteler {
  std::span<const FabtrackSatiri> satirlar;
  std::span<const Kglar> kglar;
  Kglar toplam{};
};

void ozeti_yaz(Worksheet& ozet, const Worksheet& form, const YazilanUniteler& uniteler, std::string_view proje_no,
               const Kalem& kok) {
  ozet.set({1, C}, fmt::format("{} İMALAT RAPORU", proje_no),
           {.font = {{.bold = true, .size = 14, .colour = kKoyuMavi}}});
  ozet.set({4, C}, kok.objekt_id, kKalin);
  ozet.set({4, I}, "ÜRETİLECEK ÜNİTELER", kBant);
  ozet.set({4, K}, "ÜRETİM DURUMU", kBant);

  const std::string formda = fmt::format("'{}'!", text::replace(form.name(), "'", "''"));
  const int unite_sayisi = static_cast<int>(uniteler.satirlar.size());
  for (int i = 0; i < unite_sayisi; ++i) {
    ozet.set({kIlkOzetSatiri + i, I}, Formula{fmt::format("={}F{}", formda, kIlkSatir + i), uniteler.satirlar[i].ad},
             kCerceve);
    ozet.set({kIlkOzetSatiri + i, K}, ilerleme_formulu(kIlkSatir + i, uniteler.kglar[i], formda),
             {.border = kCerceve.border, .number_format = kYuzde.number_format});
  }
  const int genel = kIlkOzetSatiri + unite_sayisi;
  ozet.set({genel, I}, "GENEL", kKalin);
  ozet.set({genel, K}, Formula{fmt::format("={}L{}", formda, kIlkSatir + unite_sayisi + 1), ilerleme(uniteler.toplam)},
           kGenelIlerleme);
  for (const auto& [no, genislik] : {std::pair{C, 18}, {I, 40}, {K, 16}}) ozet.set_column_width(no, genislik);
  ozet.set_page_setup({.fit_to_width = true});
}

}  // namespace

void gorselleri_sakla(std::shared_ptr<const DiskCache> onbellek) { saklanan_gorseller().set(std::move(onbellek)); }

std::filesystem::path fabtrack_yaz(const Bom& bom, const std::filesystem::path& hedef, std::string_view proje_no,
                                   const FormAyari& ayar) {
  const UniteDizini dizin(bom);
  const auto uniteler = fabtrack_satirlari(bom, dizin, ayar.ha, ayar.durumlar ? *ayar.durumlar : json::null());
  const auto notlar = agirlik_notlari(dizin);

  xlsx::Workbook kitap;
  Worksheet& form = kitap.add_sheet(ana_sayfa_adi(bom.kok->objekt_id));
  anteti_yaz(form, proje_no, ayar);
  basliklari_yaz(form);
  parca_no_sutununu_genislet(form, uniteler);

  int satir = kIlkSatir;
  if (!uniteler.empty()) form.set({satir, A}, std::string(proje_no));
  YazilanUniteler yazilan{.satirlar = uniteler};
  std::vector<std::optional<Gorsel>> gorseller = gorselleri_oku(uniteler, ayar.gorseller);
  std::vector<Kglar> kglar;
  kglar.reserve(uniteler.size());
  for (std::size_t sira = 0; sira < uniteler.size(); ++sira) {
    const FabtrackSatiri& unite = uniteler[sira];
    const Kglar& kg = kglar.emplace_back(uniteyi_yaz(form, satir, unite));
    for (std::size_t i = 0; i < kg.size(); ++i) yazilan.toplam[i] += kg[i];
    if (const std::string& not_ = notlar.at(unite.objekt_id); !not_.empty())
      form.set_comment({satir, K}, not_, "Brevit Morvel");
    if (gorseller[sira]) gorsel_ekle(form, satir, *std::move(gorseller[sira]));
    ++satir;
  }
  toplamlari_yaz(form, satir, yazilan.toplam);

  yazilan.kglar = kglar;
  ozeti_yaz(kitap.insert_sheet(0, std::string(kOzetSayfasi)), form, yazilan, proje_no, *bom.kok);
  kitap.save(hedef);
  return hedef;
}

}  // namespace morvel::fabtrack
