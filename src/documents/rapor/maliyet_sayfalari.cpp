// The sheets of what the job costs and when it is made.
#include "documents/rapor/sayfalar.h"

namespace morvel::rapor {

// `rapor.cpp` finds this sheet in `CEVRILENLER` by its Turkish name and translates cells by
// zero-based position: 0 here, 11 ("Not") in the second table, 4 ("Operasyon") in the third. A
// column moved or inserted here has to be moved there too.
Sayfa operasyon_sayfasi(const Sonuclar& s) {
  return {.ad = "Operasyonlar",
          .basliklar = {"Operasyon", "Saat", "Saat ücreti", "Tutar"},
          .satirlar = s.operasyon_ozeti,
          .bicimler = {{2, "0.00"}, {3, "0.00"}, {4, "0.00"}},
          .filtre = false,
          .ek_baslik = "Sac parçalar: kesim ve boya",
          .ek_basliklar = {"ObjektId", "Parça", "Kalınlık mm", "Adet", "Kontur m", "Delik", "Kesim dk/adet",
                           "Kesim saat", "Büküm saat", "Boya m²", "Boya saat", "Not"},
          .ek_satirlar = satirlari(s.operasyon.parcalar, &operasyon::ParcaSatiri::satir),
          .ek2_baslik = "Gruplar: kaynak ve montaj",
          .ek2_basliklar = {"ObjektId", "Grup", "Adet", "Üretim kg", "Operasyon", "Saat", "Dikiş m"},
          .ek2_satirlar = satirlari(s.operasyon.gruplar, &operasyon::GrupSatiri::satir)};
}

// Copies the cost summary, since `s` is const, and adds the labour comparison below it.
Sayfa maliyet_sayfasi(const Sonuclar& s) {
  std::vector<Row> satirlar = s.maliyet.ozet;
  // The empty row sets the comparison apart. Both labour figures are listed whichever method is in
  // use; `operasyon_bazli` decides only the text of the first row, so false gives "kg/gün" there
  // and still shows the operation-based cost.
  satirlar.insert(satirlar.end(),
                  {{},
                   {"İşçilik yöntemi (teklifte)", s.iscilik.operasyon_bazli ? "Operasyon bazlı" : "kg/gün"},
                   {"İşçilik — kg/gün yöntemi", sayfa::r(s.iscilik.kg_gun, 2)},
                   {"İşçilik — operasyon bazlı", s.iscilik.operasyon},
                   {"Operasyon toplam saat", s.operasyon.toplam_saat}});
  return {.ad = "Maliyet",
          .basliklar = {"Alan", "Değer"},
          .satirlar = std::move(satirlar),
          .filtre = false,
          .ek_baslik = "Seviye-1 kalemlere göre dağılım",
          .ek_basliklar = {"Pos", "ObjektId", "Ad", "Tür", "Etkin adet", "Toplam kg", "Satınalma kg", "Üretim kg",
                           "Adam-gün", "İşçilik maliyeti"},
          .ek_satirlar = s.maliyet.dagilim};
}

Sayfa teklif_sayfasi(const Sonuclar& s) {
  // `bicimler` counts columns from 1, so 2, 4 and 5 are "Miktar", "Birim fiyat" and "Tutar".
  // `TEKLIF_NOTU` in `rapor.cpp` counts from 0, and its 5 is "Not".
  return {.ad = "Teklif",
          .basliklar = {"Kalem", "Miktar", "Birim", "Birim fiyat", "Tutar", "Not"},
          .satirlar = s.teklif_tablosu,
          .bicimler = {{2, "0.###"}, {4, "0.00"}, {5, "0.00"}},
          .filtre = false};
}

Sayfa gantt_sayfasi(std::span<const gantt::Gorev> gorevler, const RaporSecenekleri& secenekler) {
  // The chart carries its own language flag because `basliklari_cevir` translates only names and
  // headings. Any code but "en" leaves it false.
  GanttVerisi cizelge{.gunler = gantt::gantt_gunleri(gorevler, secenekler.gantt), .ingilizce = secenekler.dil == "en"};
  int satir = 0;
  // Bars are numbered from 0 in the order of `gorevler`, so the third task gets row 2. An empty
  // plan gives no bars.
  for (const gantt::Gorev& gorev : gorevler)
    cizelge.cubuklar.push_back({satir++, gorev.bas_gun, gorev.bit_gun, gorev.hat});

  return {.ad = "Gantt",
          .basliklar = {"Alan", "Değer"},
          .satirlar = gantt::gantt_ozeti(gorevler, secenekler.gantt, secenekler.maliyet),
          .filtre = false,
          .ek_baslik = "Üretim planı (seviye-1 gruplar, BOM sırası, en erken boş hat)",
          .ek_basliklar = {"Pos", "ObjektId", "Grup", "Adet", "Üretim kg", "Adam-gün", "Hat", "Başlangıç", "Bitiş",
                           "Bas. gün", "Bit. gün"},
          .ek_satirlar = gantt::gantt_tablosu(gorevler),
          .gantt = std::move(cizelge)};
}

}  // namespace morvel::rapor
