// The vocabulary of our documents and messages in Turkish and English.
#include "services/ceviri/ceviri.h"

#include <fmt/args.h>

#include <algorithm>

#include "base/regex.h"
#include "base/text.h"

namespace morvel::ceviri {
namespace {

struct Karsilik {
  std::string_view turkce;
  std::string_view ingilizce;
};

constexpr Karsilik EN[] = {
    {"Özet", "Summary"},
    {"BOM Ağacı", "BOM Tree"},
    {"Hammadde Özet", "Raw Material Summary"},
    {"Sac Parçaları", "Sheet Parts"},
    {"Levha İhtiyacı", "Plate Requirement"},
    {"Profil Kesim", "Profile Cutting"},
    {"Hammadde Ayrıntı", "Raw Material Detail"},
    {"Satınalma", "Purchasing"},
    {"Cıvata Listesi", "Fastener List"},
    {"Üretim Parçaları", "Manufactured Parts"},
    {"Maliyet", "Cost"},
    {"Teklif", "Quotation"},
    {"Gantt", "Gantt"},
    {"Uyarılar", "Warnings"},
    {"Nesting", "Nesting"},
    {"Çizim Kontrol", "Drawing Check"},
    {"Operasyonlar", "Operations"},
    {"Revizyon Farkı", "Revision Diff"},
    {"Yol", "Path"},
    {"Δ kg", "Δ kg"},
    {"Neden", "Reason"},
    {"Yeniden kontrol edilecek çizimler", "Drawings to re-check"},
    {"Stok levha", "Stock plates"},
    {"Standart levha", "Standard plates"},
    {"Levha ebadı", "Plate size"},
    {"Toplam levha m²", "Total plate m²"},
    {"Kullanılan m²", "Used m²"},
    {"Son levha kullanım %", "Last plate util. %"},
    {"Sığmayan parça", "Unfit parts"},
    {"Sığmayanlar", "Unfit list"},
    {"Levha no", "Plate no"},
    {"Kaynak", "Source"},
    {"x mm", "x mm"},
    {"y mm", "y mm"},
    {"En mm", "Width mm"},
    {"Döndürme", "Rotation"},
    {"Yerleşim (levha, parça, x, y, en, boy)", "Layout (plate, part, x, y, w, l)"},
    {"Çizim dosyası", "Drawing file"},
    {"Parça no çizimde", "Part no in drawing"},
    {"BOM rev", "BOM rev"},
    {"Çizim rev", "Drawing rev"},
    {"Rev uyumu", "Rev match"},
    {"BOM kalitesi", "BOM grade"},
    {"Kalite çizimde", "Grade in drawing"},
    {"Sayfa", "Pages"},
    {"Operasyon", "Operation"},
    {"Saat", "Hours"},
    {"Saat ücreti", "Hourly rate"},
    {"Kontur m", "Contour m"},
    {"Delik", "Holes"},
    {"Kesim dk/adet", "Cut min/pc"},
    {"Kesim saat", "Cut h"},
    {"Büküm saat", "Bend h"},
    {"Boya m²", "Paint m²"},
    {"Boya saat", "Paint h"},
    {"Sac parçalar: kesim ve boya", "Sheet parts: cutting and painting"},
    {"Gruplar: kaynak ve montaj", "Groups: welding and assembly"},
    {"Büküm", "Bends"},
    {"Eski", "Old"},
    {"Yeni", "New"},
    {"Ebeveyn", "Parent"},
    {"Farklar (eski → yeni)", "Differences (old → new)"},
    {"Alan", "Field"},
    {"Değer", "Value"},
    {"Ad", "Name"},
    {"Seviye", "Level"},
    {"Pos", "Pos"},
    {"ObjektId", "Part No"},
    {"Rev", "Rev"},
    {"Sınıf", "Class"},
    {"Miktar", "Qty"},
    {"Birim", "Unit"},
    {"Etkin miktar", "Eff. qty"},
    {"Birim kg", "Unit kg"},
    {"Toplam kg", "Total kg"},
    {"Norm", "Standard"},
    {"Kaplama", "Coating"},
    {"Belgeler", "Documents"},
    {"Not", "Note"},
    {"Tür", "Type"},
    {"Kalınlık / Kesit", "Thickness / Section"},
    {"Kalite", "Grade"},
    {"Malzeme normu", "Material std."},
    {"Toplam miktar", "Total qty"},
    {"kg/birim", "kg/unit"},
    {"Farklı parça", "Distinct parts"},
    {"Kalem sayısı", "Items"},
    {"Kalite notu", "Grade note"},
    {"BOM açıklaması", "BOM description"},
    {"Parça", "Part"},
    {"Kalınlık mm", "Thickness mm"},
    {"Adet", "Qty"},
    {"En mm (DXF)", "Width mm (DXF)"},
    {"Boy mm (DXF)", "Length mm (DXF)"},
    {"Brüt m²/adet", "Gross m²/pc"},
    {"Net m²/adet (BOM)", "Net m²/pc (BOM)"},
    {"Fire %", "Scrap %"},
    {"Parça net kg", "Part net kg"},
    {"Hesap kg (m²×kg/m²)", "Calc. kg (m²×kg/m²)"},
    {"Sapma %", "Deviation %"},
    {"Brüt kg/adet", "Gross kg/pc"},
    {"Toplam brüt m²", "Total gross m²"},
    {"Toplam net m²", "Total net m²"},
    {"CON.dxf", "CON.dxf"},
    {"Kullanım yeri", "Used in"},
    {"Kullanım yerleri", "Used in"},
    {"Parça adedi", "Part count"},
    {"Net m² (BOM)", "Net m² (BOM)"},
    {"Brüt m² (DXF kutu)", "Gross m² (DXF box)"},
    {"Gerekli m² (+nesting payı)", "Required m² (+nesting)"},
    {"Gerekli kg (teorik)", "Required kg (theor.)"},
    {"En büyük en mm", "Max width mm"},
    {"En büyük boy mm", "Max length mm"},
    {"DXF'siz parça", "Parts w/o DXF"},
    {"Kesit", "Section"},
    {"Kesim boyu mm", "Cut length mm"},
    {"Toplam m", "Total m"},
    {"kg/m", "kg/m"},
    {"Standart boy adedi", "Stock bars"},
    {"Kullanım yeri / Not", "Used in / Note"},
    {"Hammadde", "Raw material"},
    {"Parça ObjektId", "Part No"},
    {"Parça etkin adet", "Part eff. qty"},
    {"Birim miktar", "Unit qty"},
    {"Hesap kg/parça", "Calc. kg/part"},
    {"Toplam adet", "Total qty"},
    {"Tip", "Kind"},
    {"Standart", "Standard"},
    {"Ölçü", "Size"},
    {"Diş", "Thread"},
    {"Çap mm", "Dia. mm"},
    {"Boy mm", "Length mm"},
    {"Sınıf / sertlik", "Class / hardness"},
    {"Kaplama kodu", "Coating code"},
    {"Etkin adet", "Eff. qty"},
    {"DRW", "DRW"},
    {"DXF", "DXF"},
    {"STP", "STP"},
    {"Açıklama", "Description"},
    {"Genel tolerans", "General tolerance"},
    {"Kaynak toleransı", "Welding tolerance"},
    {"Yüzey", "Surface"},
    {"Kaynak notu", "Welding note"},
    {"Dikiş m", "Seam m"},
    {"Ambalaj", "Packaging"},
    {"Nakliye", "Freight"},
    {"Weld Log", "Weld Log"},
    {"Kesim Kontrol", "Cutting Check"},
    {"Kontrol", "Check"},
    {"İş Emirleri", "Work Orders"},
    {"İş emri", "Work order"},
    {"Malzeme / Kalınlık", "Material / Thickness"},
    {"Süre (saat)", "Time (h)"},
    {"İş emri özeti", "Work order summary"},
    {"Kategori", "Category"},
    {"Tedarikçi", "Supplier"},
    {"Teslim (gün)", "Lead time (days)"},
    {"Kategori özeti", "Category summary"},
    {"Tedarikçi özeti", "Supplier summary"},
    {"Fiyatsız kalem", "Unpriced items"},
    {"En uzun teslim (gün)", "Longest lead time (days)"},
    {"Kalemler", "Items"},
    {"Kalem", "Item"},
    {"Birim fiyat", "Unit price"},
    {"Tutar", "Amount"},
    {"Grup", "Group"},
    {"Üretim kg", "Production kg"},
    {"Satınalma kg", "Purchased kg"},
    {"Adam-gün", "Man-days"},
    {"İşçilik maliyeti", "Labour cost"},
    {"Hat", "Lane"},
    {"Başlangıç", "Start"},
    {"Bitiş", "End"},
    {"Bas. gün", "Start day"},
    {"Bit. gün", "End day"},
    {"Çap bazında set kontrolü", "Set check by diameter"},
    {"Cıvata", "Bolt"},
    {"Somun", "Nut"},
    {"Pul", "Washer"},
    {"Diğer", "Other"},
    {"Levha kullanım oranları", "Plate utilisation"},
    {"Kullanım %", "Utilisation %"},
    {"Artık levhalar (kullanılan stok/artık ve yeni çıkan artık)",
     "Remnant plates (used stock/remnants and new remnants)"},
    {"Durum", "Status"},
    {"Levha / kaynak", "Plate / source"},
    {"Yöntem karşılaştırması: dikdörtgen ↔ gerçek şekil", "Method comparison: rectangle ↔ true shape"},
    {"Levha — dikdörtgen", "Plates — rectangle"},
    {"Levha — gerçek şekil", "Plates — true shape"},
    {"Levha kazancı", "Plate saving"},
    {"Kullanım % — dikdörtgen", "Utilisation % — rectangle"},
    {"Kullanım % — gerçek şekil", "Utilisation % — true shape"},
    {"Kullanım kazancı (puan)", "Utilisation gain (pts)"},
    {"Toplam m² — dikdörtgen", "Total m² — rectangle"},
    {"Toplam m² — gerçek şekil", "Total m² — true shape"},
    {"Seviye-1 kalemlere göre dağılım", "Breakdown by level-1 items"},
    {"Üretim planı (seviye-1 gruplar, BOM sırası, en erken boş hat)",
     "Production plan (level-1 groups, BOM order, earliest free lane)"},

    {"Özel levha (sipariş)", "Made-to-order plates"},
    {"Çubuk no", "Bar no"},
    {"Çubuk boyu mm", "Bar length mm"},
    {"Kesim sayısı", "Cuts"},
    {"Kesimler (parça × boy)", "Cuts (part × length)"},
    {"Kullanılan mm", "Used mm"},
    {"Kalan mm", "Left mm"},
    {"Görsel", "Picture"},
    {"Satın alma listesi (stoktan karşılanamayan)", "Purchase list (not covered by stock)"},
    {"Kaynaklı grup", "Welded group"},
    {"Tek parça", "Single part"},
    {"(kök)", "(root)"},
    {"{#} büküm", "{} bends"},
    // The closing summary of a job.
    {"Ürün", "Product"},
    {"Ağırlık", "Weight"},
    {"Veri", "Data"},
    {"Revizyon", "Revision"},
    {"Ayarlar", "Settings"},
    {"Uyarı", "Warnings"},
    {"Çekirdek", "Kernel"},
    {"Gizli", "Hidden"},
    {"Atlandı", "Skipped"},
    {"Kayıtlar", "Records"},
    {"Yazıldı", "Written"},
    {"Silindi", "Removed"},
    {"Durum", "Status"},
    {"Levha", "Sheets"},
    {"Kesim", "Cutting"},
    {"yok", "none"},
    {"HATA", "ERROR"},
    {"UYARI", "WARNING"},
    {"{} × {} (profil: {})", "{} × {} (profile: {})"},
    {"{} ({} sac parçası, {} profil kesimi, {} satınalma kalemi)",
     "{} ({} sheet parts, {} profile cuts, {} bought items)"},
    {"{} kg ({} satınalma kaleminin ağırlığı bilinmiyor, dahil değil)",
     "{} kg (the weight of {} bought items is not known and not included)"},
    {"{} levhada {} parça, doluluk %{}", "{1} parts on {0} sheets, {2}% full"},
    {"{} (eksik: {} kalemin fiyatı yok)", "{} (incomplete: {} items have no price)"},
    {"{} ve {} parça daha", "{} and {} more parts"},
    {"ve {} parça daha (raporun Uyarılar sayfasında)", "and {} more (in the report's Warnings sheet)"},
    {"{} (yoktu, bu çalıştırmada oluşturuldu: ayarlar, fiyatlar ve stok boş; PELMORA_VERI doğru mu?)",
     "{} (was not there, and this run made it: no settings, prices or stock; is PELMORA_VERI right?)"},
    {"{} ({} dosya)", "{} ({} files)"},
    {"önceki işin{} {} dosyası, örneğin {}", "{1} files of the job before{0}, such as {2}"},
    {"{} ile fark yok", "no difference from {}"},
    {"{} ile {} fark: {} (raporun Revizyon Farkı sayfasında)",
     "{1} differences from {0}: {2} (in the report's Revision Diff sheet)"},
    {"levha", "sheet"},
    {"KESİME GÖNDERMEYİN: kesim kontrolü {} hata buldu (sondaki HATA satırları)",
     "DO NOT SEND TO CUTTING: the cutting check found {} errors (the ERROR lines at the end)"},
    {"Bozuk bir dosyanın parçaları bu işte yok (sondaki HATA satırları)",
     "The parts of a damaged file are missing from this job (the ERROR lines at the end)"},
    {"Fiyat ve süreler atölyenin ayarlarıyla hesaplanmadı (sondaki HATA satırları)",
     "Prices and times were not worked out with the shop's settings (the ERROR lines at the end)"},
    {"Kesim kontrolü temiz, uyarı yok", "The cutting check is clean, and there are no warnings"},
    {"Kesim kontrolü temiz; {} uyarıya bakın, en çok etkileyenler başta",
     "The cutting check is clean; look at the {} warnings, those that matter most first"},
    {"{} bozuk, yerine varsayılanlar kullanıldı: fiyat ve süreler atölyenin ayarlarıyla hesaplanmadı ({})",
     "{} is damaged, and its defaults were used: prices and times were not worked out with the shop's settings ({})"},
    {"{} normal bir dosya değil, okunmadı, yerine varsayılanlar kullanıldı: fiyat ve süreler atölyenin ayarlarıyla "
     "hesaplanmadı ({})",
     "{} is not a regular file and was not read; its defaults were used: prices and times were not worked out with "
     "the shop's settings ({})"},
    {"{}: nesting süre bütçesini aştı; yeni bir çalıştırma başka bir yerleşim verebilir",
     "{}: the nesting ran out of its time budget; another run may give another layout"},
    {"kesim klasöründe bu işe ait olmayan {} dosya var, örneğin {}",
     "the cutting folder holds {} files that are not of this job, such as {}"},
    // What the reading of a workbook set aside, and how a model was read.
    {"Listenin {} satırı Excel'de gizli, ama okundu ve hesaba katıldı: satır {}",
     "{} rows of the list are hidden in Excel, but were read and counted: row {}"},
    {"'{}' sayfasının Excel'de gizli sütunları okunmadı: {}",
     "the columns hidden in Excel of the sheet '{}' were not read: {}"},
    {"Excel'de gizli sayfalar okunmadı: {}", "the sheets hidden in Excel were not read: {}"},
    {"{#} {} satırı okunmadı: satır {}", "{} {} rows not read: row {}"},
    {"boş", "empty"},
    {"tekrarlanan başlık", "repeated header"},
    {"ayırıcı", "rule"},
    {"toplam", "total"},
    {"ara başlık", "title"},
    {"{}: yüzlerinden okunamadı ({}), geometri çekirdeğiyle okundu",
     "{}: could not be read from its faces ({}), and was read by the geometry kernel"},
    {"STEP modeli ({}): {}", "STEP model ({}): {}"},
    {"STEP ürün yapısından BOM ({} ürün, {} ilişki). Ağırlık, malzeme ve norm bilgisi STEP'te yoktur; sınıflandırma "
     "ad ile yapılır.",
     "the list made from the STEP product structure ({} products, {} links). STEP holds no weight, material or "
     "standard; the parts are classed by their names."},
    {"STEP montaj yapısı yok: {} üst ürün ayrı parçalar olarak listelendi",
     "the STEP file has no assembly structure: its {} top products are listed as separate parts"},
    {"STEP tek parça: montaj yapısı yok; parça seviye-1 olarak listelendi",
     "the STEP file is one part with no assembly structure; the part is listed on level 1"},
    {"Format tanınmadı, '{}' sayfasından tahmin edildi (güven %{}); kolonları kontrol edin",
     "the format was not recognised and was guessed from the sheet '{}' ({}% sure); check the columns"},
    {"BOM'da sac alanı 0 ya da yok; {} {} mm² ve {} g hesaplandı",
     "the list gives no sheet area or 0; {} {} mm² and {} g worked out"},
    {"ObjektId boş", "no part number"},
    {"Açıklama boş", "no description"},
    {"Miktar sıfır veya boş ({} {})", "no quantity or 0 ({} {})"},
    {"Beklenmeyen birim '{}'", "unexpected unit '{}'"},
    {"Aynı ebeveynde tekrar eden pozisyon {} (diğeri {})", "position {} repeats under one parent (the other {})"},
    {"Üretim parçasının alt kalemleri var ama hammadde yok", "the made part has items below it but no raw material"},
    {"Alt kalemi, çizimi ve normu yok; satınalma varsayıldı",
     "no items below it, no drawing and no standard; taken as bought"},
    // What the archive and the corpus did with the job.
    {"Proje kaydı {} '{}' durumunda: rakamları korundu, bu analiz kaydın geçmişine eklendi (geçmişinde {} analiz)",
     "the project record {} is '{}': its figures were kept, and this analysis was added to its history ({} analyses)"},
    {"Derlem kaydı başka koşullarla analiz edilmişti ({}): bu analiz yeni taban oldu",
     "the corpus record was analysed under other conditions ({}): this analysis is the new baseline"},
    // Kinds of change between two revisions.
    {"ÇIKTI", "REMOVED"},
    {"EKLENDİ", "ADDED"},
    {"PARÇA NO", "PART NO"},
    {"TAŞINDI", "MOVED"},
    {"MİKTAR", "QUANTITY"},
    {"ETKİN MİKTAR", "EFFECTIVE QUANTITY"},
    {"KAPLAMA", "COATING"},
    {"AĞIRLIK", "WEIGHT"},
    {"EBAT", "SIZE"},
    {"AÇIKLAMA", "DESCRIPTION"},
    {"BİRİM", "UNIT"},
    {"BELGE", "DOCUMENT"},
    {"ÇİZİM", "DRAWING"},
    // What the settings left to their defaults.
    {"ayarlar.json yazmadığı için şu varsayılanlar kullanıldı: {}",
     "ayarlar.json does not set these, so their defaults were used: {}"},
    {"{} (tümü)", "{} (all)"},
    {"{}: {} {}; fiyatı 0 sayıldı", "{}: {} {}; priced at 0"},
    {"{}: {} listesi yok; boş sayıldı", "{}: no {} list; taken as empty"},
    {"{}: bilinmeyen anahtar '{}' okunmadı", "{}: the unknown key '{}' was not read"},
    {"{}: bilinmeyen anahtar '{}' okunmadı ('{}' mi yazılacaktı?)",
     "{}: the unknown key '{}' was not read (was '{}' meant?)"},
    // What the drawing check found.
    {"{} dosyası klasörde bulunamadı", "no {} file in the folder"},
    {"Çizim başlığında BOM kalitesi '{}' bulunamadı", "the title block does not give the list's grade '{}'"},
    {"Çizim başlığında BOM kalitesi '{}' bulunamadı ({})", "the title block does not give the list's grade '{}' ({})"},
    {"Çizim {} metninde parça no geçmiyor (yanlış dosya olabilir)",
     "the drawing {} does not name the part number (it may be the wrong file)"},
    {"Çizim revizyonu {}, BOM revizyonu {} ({})", "drawing revision {}, list revision {} ({})"},
    {"{} farklı revizyonla bulundu: {}", "{} found with another revision: {}"},
    {"CON.dxf farklı revizyonla kullanıldı: {}", "CON.dxf of another revision used: {}"},
    {"CON.dxf bulunamadı; levha tahmini BOM m² × fire varsayımıyla yapıldı",
     "no CON.dxf; the sheet need was estimated from the list's m² and the assumed scrap"},
    // What the weights and the materials say.
    {"Hammadde fiyatı yok: {}", "no price for the raw material {}"},
    {"Sac {#} mm", "Sheet {} mm"},
    {"Sac {#} mm {}", "Sheet {} mm {}"},
    {"{} satınalma kaleminin fiyatı yok", "{} bought items have no price"},
    {"Grup kg BOM'da yok; alt kalemlerden {} kg hesaplandı",
     "the list gives no weight for the group; {} kg worked out from its items"},
    {"Grup kg BOM'da yok; alt kalemlerden {} kg hesaplandı (bazı alt kalemlerin kg'si yok, eksik olabilir)",
     "the list gives no weight for the group; {} kg worked out from its items (some items have no weight, so it may "
     "be short)"},
    {"Grup kg {} ile alt kalem toplamı {} kg arasında %{} fark",
     "the group's {} kg and its items' {} kg differ by {}%"},
    {"Alt kalemler toplamı {} kg, kalemin net kg'si {} (%{})", "its items weigh {} kg, the item itself {} kg ({}%)"},
    {"BOM'da kg yok; hammaddeden {} kg hesaplandı (brüt)",
     "the list gives no weight; {} kg worked out from the raw material (gross)"},
    {"Üretim parçasının kg'si yok ve hammaddesi verilmemiş; ağırlığa ve malzeme fiyatına girmedi",
     "the made part has no weight and no raw material; it is not in the weight or the material price"},
    {"Malzeme açıklaması tanınmadı; tür 'Diğer' olarak listelendi",
     "the material description was not recognised; listed as 'Other'"},
    {"listede {} mm, STEP modelinde {} mm kalınlık; liste kalınlığı kullanıldı",
     "the list says {} mm, the STEP model {} mm thick; the list's thickness was used"},
    {"listede {} m², STEP modelinde {} mm² alan; liste alanı kullanıldı",
     "the list says {} m², the STEP model {} mm²; the list's area was used"},
    {"DXF brüt alanı ({} m²) BOM net alanından ({} m²) küçük; DXF kontrol edilmeli",
     "the DXF's gross area ({} m²) is below the list's net area ({} m²); check the DXF"},
    {"kg/m² {}, teorik {} (kalınlık {} mm × {})", "kg/m² {}, in theory {} (thickness {} mm × {})"},
    {"Parça net kg {}, hammadde {} {} × {} kg = {} kg (%{})",
     "part net {} kg, raw material {} {} × {} kg = {} kg ({}%)"},
    {"{}: normal bir dosya değil, okunmadı", "{}: not a regular file, not read"},
    // The cutting drawings' notes.
    {"KONTROL: {} hata, {} uyarı — KESİME GÖNDERMEYİN", "CHECK: {} errors, {} warnings — DO NOT SEND TO CUTTING"},
    {"KONTROL: {} hata, {} uyarı — çakışma/boşluk/sınır/adet/yazı hatası yok",
     "CHECK: {} errors, {} warnings — no overlap, gap, margin, count or text error"},
    {"Açınım: {} parça DXF'i Acinim/ klasörüne yazıldı", "Flat patterns: {} part DXFs written to Acinim/"},
    {"Açınım: {} parça DXF'i Acinim/ klasörüne yazıldı; {} parçanın kaynak DXF'i yok (ACINIM_LISTESI.csv)",
     "Flat patterns: {} part DXFs written to Acinim/; {} parts have no source DXF (ACINIM_LISTESI.csv)"},
    {"DWG için ODA File Converter yüklü değil (ücretsiz: {}). DXF dosyaları AutoCAD, Inventor ve lazer "
     "yazılımlarında doğrudan açılır.",
     "ODA File Converter, which writes DWG, is not installed (free: {}). The DXF files open directly in AutoCAD, "
     "Inventor and laser software."},
    {"{} DWG dosyası üretildi (ODA File Converter)", "{} DWG files made (ODA File Converter)"},
    {"DWG dönüşümü başarısız: {}", "DWG conversion failed: {}"},
    {"{} parçanın DXF'i yok; açıklama ebadıyla dikdörtgen olarak çizildi",
     "{} parts have no DXF and were drawn as rectangles of the size their description gives"},
    // The labels of the report's summary, cost, plan and quotation sheets.
    {"Kaynak dosya", "Source file"},
    {"Profil", "Profile"},
    {"Kök ObjektId", "Root part no"},
    {"Kök revizyon", "Root revision"},
    {"Kök açıklama", "Root description"},
    {"Kök adedi", "Root quantity"},
    {"Kök net ağırlık (kg, BOM'dan)", "Root net weight (kg, from the list)"},
    {"Seviye-1 kalemler toplam kg (kök adedi dahil)", "Level-1 items total kg (root quantity included)"},
    {"Hammadde + satınalma toplam kg", "Raw material + purchased total kg"},
    {"Kalem sayıları", "Item counts"},
    {"Montaj grubu", "Assembly"},
    {"Üretim parçası", "Made part"},
    {"Hammadde alt bilgi", "Raw material note"},
    {"Hammadde grubu", "Raw material group"},
    {"Sac parçası (birleşik)", "Sheet parts (merged)"},
    {"Levha grubu (kalınlık+kalite)", "Sheet groups (thickness+grade)"},
    {"Profil/boru kesim kalemi", "Profile/tube cut items"},
    {"Satınalma kalemi (birleşik)", "Bought items (merged)"},
    {"Cıvata/somun/pul kalemi", "Bolt/nut/washer items"},
    {"Üretim parçası (birleşik)", "Made parts (merged)"},
    {"Günlük üretim (kg / kişi / gün)", "Daily output (kg / person / day)"},
    {"Adam-gün maliyeti ({})", "Man-day cost ({})"},
    {"BOM toplam ağırlık (kg)", "List total weight (kg)"},
    {"Satınalma (ticari parça) ağırlığı (kg)", "Bought (commercial parts) weight (kg)"},
    {"Üretim ağırlığı (kg)", "Production weight (kg)"},
    {"Gereken adam-gün", "Man-days needed"},
    {"Tek kişiyle süre (iş günü)", "Time with one person (working days)"},
    {"{} kişiyle süre (iş günü)", "Time with {} people (working days)"},
    {"İşçilik maliyeti ({})", "Labour cost ({})"},
    {"İşçilik maliyeti / kg ({}/kg)", "Labour cost / kg ({}/kg)"},
    {"İşçilik maliyeti / adet ({})", "Labour cost / piece ({})"},
    {"İşçilik yöntemi (teklifte)", "Labour method (in the quotation)"},
    {"İşçilik — kg/gün yöntemi", "Labour — kg/day method"},
    {"İşçilik — operasyon bazlı", "Labour — by operation"},
    {"Operasyon toplam saat", "Operations total hours"},
    {"Kişi (paralel hat)", "People (parallel lanes)"},
    {"Toplam iş günü (takvim)", "Total working days (calendar)"},
    {"Bitiş (iş günü)", "Finish (working day)"},
    {"Toplam adam-gün", "Total man-days"},
    {"Görev sayısı", "Tasks"},
    {"Hat {} yükü (adam-gün)", "Lane {} load (man-days)"},
    {"Hammadde toplamı", "Raw material total"},
    {"SATINALMA", "PURCHASED PARTS"},
    {"Satınalma toplamı", "Purchased total"},
    {"İşçilik", "Labour"},
    {"Direkt maliyet", "Direct cost"},
    {"Genel gider (%{})", "Overhead ({}%)"},
    {"TOPLAM MALİYET", "TOTAL COST"},
    {"Kâr (%{})", "Margin ({}%)"},
    {"TEKLİF FİYATI", "QUOTATION PRICE"},
    {"Teklif fiyatı / adet", "Quotation price / piece"},
    {"Fiyatı girilmemiş kalemler", "Items without a price"},
    {"TOPLAM", "TOTAL"},
    // The quotation's notes: how each price was found and each amount worked out.
    {"fiyat yok", "no price"},
    {"tür", "type"},
    {"tür+kalite", "type+grade"},
    {"tür+kalite+kalınlık", "type+grade+thickness"},
    {"tür+kesit", "type+section"},
    {"tür+kesit+kalite", "type+section+grade"},
    {"{} (m)", "{} (m)"},
    {"adam-gün × adam-gün maliyeti", "man-days × man-day cost"},
    {"toplam ağırlık × para/kg", "total weight × money/kg"},
    {"toplam ağırlık × para/kg; {} satınalma kaleminin ağırlığı bilinmiyor, dahil değil",
     "total weight × money/kg; the weight of {} bought items is not known and not included"},
    {"hammadde + satınalma + işçilik", "raw material + purchased + labour"},
    {"hammadde + satınalma + işçilik + ambalaj/nakliye", "raw material + purchased + labour + packaging/freight"},
    {"{#} adet", "{} pieces"},
    {"kg/gün", "kg/day"},
    {"Operasyon bazlı", "By operation"},
    {"Üretim", "Production"},
    {"Adam-gün maliyeti girilmedi; maliyet sütunları 0", "No man-day cost was given; the cost columns are 0"},
    // The cutting check.
    {"BİLGİ", "INFO"},
    {"BÜKÜM", "BEND"},
    {"YAZI", "TEXT"},
    {"DOLULUK", "FILL"},
    {"KONTUR", "CONTOUR"},
    {"DXF KONTUR", "DXF CONTOUR"},
    {"STOK", "STOCK"},
    {"ÖZEL LEVHA", "MADE-TO-ORDER PLATE"},
    {"BÜKÜM: {}", "BEND: {}"},
    {"KONTUR: {}", "CONTOUR: {}"},
    {"DXF KONTUR: {}", "DXF CONTOUR: {}"},
    {"ÇİZİM: {}", "DRAWING: {}"},
    {"YAZI: {}", "TEXT: {}"},
    {"{} — KESİME GÖNDERMEYİN", "{} — DO NOT SEND TO CUTTING"},
    {"{} — çizimle karşılaştırın", "{} — compare with the drawing"},
    {"çizimde {#} büküm notu var ama büküm çizgisi çizilemedi (kaynak: {}); açınım DXF'i ya da açınım görünüşlü çizim "
     "gerekli",
     "the drawing notes {} bends, but no bend line could be drawn (source: {}); a flat-pattern DXF or a drawing with "
     "a flat-pattern view is needed"},
    {"çizimde {#} büküm kelimesi var ama büküm çizgisi çizilemedi (kaynak: {}); açınım DXF'i ya da açınım görünüşlü "
     "çizim gerekli",
     "the drawing speaks of {} bends, but no bend line could be drawn (source: {}); a flat-pattern DXF or a drawing "
     "with a flat-pattern view is needed"},
    {"etiket parçaya sığmadı (parça no tablo/katalogdan okunmalı)",
     "the label does not fit on the part (read the part number from the table or the catalogue)"},
    {"etiket parçaya sığmadı (parça no tablo/katalogdan okunmalı) ({})",
     "the label does not fit on the part (read the part number from the table or the catalogue) ({})"},
    {"{#} büküm yazısı parçaya sığmadı (çizgi var)", "{} bend labels do not fit on the part (the line is drawn)"},
    {"{#} büküm yazısı parçaya sığmadı (çizgi var) ({})",
     "{} bend labels do not fit on the part (the line is drawn) ({})"},
    {"{#} parça", "{} pieces"},
    {"levha {#}", "sheet {}"},
    {"dış hatla kapanmayan açık çizgiler kesilmedi: {}, ilki {}",
     "open lines that do not close with the outline were not cut: {}, the first at {}"},
    {"kesim yolları dallanıyor ya da iki kez çizilmiş: {#} yerde, ilki {}",
     "the cutting paths branch or are drawn twice: in {} places, the first at {}"},
    {"kesim yolları {#} yerde dallanıyor; STEP modelinin açınımı ({}) çizilen bölgelerin birleşimiyle tutuyor, o "
     "kesildi; {#} çizgi kesilmedi, ilki ({})",
     "the cutting paths branch in {} places; the STEP model's flat pattern ({}) agrees with the union of the drawn "
     "regions, which was cut; {} lines were not cut, the first at ({})"},
    {"kesim yolları {#} yerde dallanıyor; STEP modelinin açınımı ({}) çizilen yollardan biriyle tutuyor, o kesildi; "
     "{#} çizgi kesilmedi, ilki ({})",
     "the cutting paths branch in {} places; the STEP model's flat pattern ({}) agrees with one of the drawn paths, "
     "which was cut; {} lines were not cut, the first at ({})"},
    {"STEP katısının açınımı ({}) {}.dxf {} ({}) ve listeyle ({}) uyuşmuyor; çoğunluk kontura uydu, parça DXF'ten "
     "kesildi",
     "the STEP solid's flat pattern ({}) does not agree with the {}.dxf {} ({}) and the list ({}); most agree with the "
     "contour, and the part was cut from the DXF"},
    {"levha %{#} dolu (hedef %{#}); sonraki levhaya geçilmeden doldurulamadı — parça ebatları bu levhaya sığmıyor; "
     "levha ebadı/stok gözden geçirilebilir",
     "sheet {}% full (target {}%); it could not be filled before the next sheet was begun — the parts' sizes do not "
     "fit on it; the sheet size or the stock may be looked at"},
    {"{}: {}/{} kullanıldı ({})", "{}: {}/{} used ({})"},
    {"{} mm Yapı çeliği levha {}", "{} mm structural steel sheet {}"},
    {"Yapı çeliği", "Structural steel"},
    {"TÜMÜ", "ALL"},
    {"çakışma, boşluk, levha sınırı ve adet hatası yok", "no overlap, gap, sheet edge or count error"},
    // Kinds of warnings.
    {"CIZIM", "DRAWING"},
    {"MALZEME", "MATERIAL"},
    {"KESIM", "CUTTING"},
    {"AGIRLIK", "WEIGHT"},
    {"FIYAT", "PRICE"},
    {"BIRIM", "UNIT"},
    {"SINIF", "CLASS"},
    {"OKUMA", "READING"},
    {"YAPI", "STRUCTURE"},
    {"BILGI", "INFO"},
    {"REVIZYON", "REVISION"},
    {"KAYNAK", "WELD"},
    {"BAGLANTI", "FASTENER"},
    {"HAMMADDE", "RAW MATERIAL"},
    {"BOZUK", "DAMAGED"},
    {"GIZLI", "HIDDEN"},
    {"ATLANDI", "SKIPPED"},
    {"CEKIRDEK", "KERNEL"},
};

/// The count columns are named after the user's sheet sizes ("Levha 1500x3000 adet"), so no table can list them.
constexpr std::string_view LEVHA_ON_EKI = "Levha ";
constexpr std::string_view ADET_SON_EKI = " adet";

/// Where a sentence of the table takes a value, any text; and where it takes a figure, which a sentence of few words
/// needs so as not to take other texts for its own ("{#} adet" is not "Levha 1500x3000 adet"). A sentence with a
/// figure is never a format.
constexpr std::string_view YER = "{}";
constexpr std::string_view SAYI_YERI = "{#}";
/// A list within a sentence is translated item by item, so that "a, b (tümü)" needs no sentence of its own.
constexpr std::string_view LISTE_AYRACI = ", ";
/// A value is looked up again at most this deep: a finding may hold a sentence, that one another, and that one a word.
constexpr int EN_DERIN = 3;

/// A sentence of the table as a pattern: each place takes a value of at least one character, the rest is literal.
struct Kalip {
  Regex desen;
  std::string_view ingilizce;
};

std::string kalip_deseni(std::string_view turkce) {
  return text::join(text::split(turkce, SAYI_YERI), "(-?[0-9][0-9.,]*)", [](const std::string& parca) {
    return text::join(text::split(parca, YER), "(.+?)", [](const std::string& duz) { return Regex::escape(duz); });
  });
}

const std::vector<Kalip>& kaliplar() {
  static const std::vector<Kalip> hepsi = [] {
    std::vector<Kalip> sonuc;
    for (const Karsilik& karsilik : EN) {
      if (karsilik.turkce.find(YER) == std::string_view::npos &&
          karsilik.turkce.find(SAYI_YERI) == std::string_view::npos)
        continue;
      sonuc.push_back({Regex(kalip_deseni(karsilik.turkce), Regex::kDotAll), karsilik.ingilizce});
    }
    return sonuc;
  }();
  return hepsi;
}

/// A figure in the Turkish form that has a decimal comma ("3.022,5", "%33,0" without its sign). A whole number with
/// grouping dots ("1.234") is not taken: our messages also write decimals with a point, and it could be either.
bool turkce_sayi_mi(std::string_view deger) {
  static const Regex SAYI(R"(-?(?:\d{1,3}(?:\.\d{3})+|\d+),\d+)");
  return static_cast<bool>(SAYI.full_match(deger));
}

std::string sayi_ingilizce(std::string_view deger) {
  std::string sonuc(deger);
  for (char& harf : sonuc) harf = harf == '.' ? ',' : harf == ',' ? '.' : harf;
  return sonuc;
}

std::string ingilizce(std::string_view metin, int derinlik);

/// A value taken by a sentence: a figure in the English form, else its own translation, or item by item that of the
/// list it is.
std::string deger_ingilizce(std::string_view deger, int derinlik) {
  if (turkce_sayi_mi(deger)) return sayi_ingilizce(deger);
  if (derinlik >= EN_DERIN) return std::string(deger);
  if (std::string butun = ingilizce(deger, derinlik + 1); butun != deger) return butun;
  return text::join(text::split(deger, LISTE_AYRACI), LISTE_AYRACI,
                    [&](const std::string& oge) { return ingilizce(oge, derinlik + 1); });
}

std::optional<std::string> cumle_ingilizce(std::string_view metin, int derinlik) {
  for (const Kalip& kalip : kaliplar()) {
    const Match bulunan = kalip.desen.full_match(metin);
    if (!bulunan) continue;
    fmt::dynamic_format_arg_store<fmt::format_context> degerler;
    for (int grup = 1; grup <= kalip.desen.group_count(); ++grup)
      degerler.push_back(deger_ingilizce(bulunan[grup], derinlik));
    return fmt::vformat(kalip.ingilizce, degerler);
  }
  return std::nullopt;
}

std::string ingilizce(std::string_view metin, int derinlik) {
  if (const auto* bulunan = std::ranges::find(EN, metin, &Karsilik::turkce); bulunan != std::end(EN)) {
    return std::string(bulunan->ingilizce);
  }
  if (metin.starts_with(LEVHA_ON_EKI) && metin.ends_with(ADET_SON_EKI)) {
    const std::string_view bas = metin.substr(0, metin.size() - ADET_SON_EKI.size());
    return "Plate " + text::mid(bas, LEVHA_ON_EKI.size()) + " count";
  }
  return cumle_ingilizce(metin, derinlik).value_or(std::string(metin));
}

}  // namespace

std::string cevir(std::string_view metin, std::string_view dil) {
  if (dil != "en") return std::string(metin);
  return ingilizce(metin, 0);
}

std::vector<std::pair<std::string_view, std::string_view>> karsiliklar() {
  std::vector<std::pair<std::string_view, std::string_view>> sonuc;
  for (const Karsilik& karsilik : EN) sonuc.emplace_back(karsilik.turkce, karsilik.ingilizce);
  return sonuc;
}

}  // namespace morvel::ceviri
