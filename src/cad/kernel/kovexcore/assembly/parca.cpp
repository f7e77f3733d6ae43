// Placing a copy of a library part, with what its own build recorded: its named bodies and fasteners, its holes and
// threads, its sheets with their flat patterns, its frames with their members and welds.
#include "cad/kernel/kovexcore/assembly/parca.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_map>

#include "base/text.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/assembly/iliskiler.h"
#include "cad/kernel/kovexcore/assembly/kutuphane.h"
#include "cad/kernel/kovexcore/assembly/poz.h"
#include "cad/kernel/kovexcore/model/donusum.h"
#include "cad/kernel/kovexcore/solid/birlestir.h"

namespace morvel::kovexcore {
namespace {

/// An id of the part's own build, made unique in the assembly, where the same part may be placed many times.
Kimlik ic_kimlik(const Kimlik& bilesen, const Kimlik& ic) {
  return Kimlik(fmt::format("{}/{}", bilesen.to_text(), ic.to_text()));
}

template <class Icerik>
void tabloya_ekle(KimlikTablosu<Icerik>& hedef, const KimlikTablosu<Icerik>& kaynak, const Kimlik& bilesen) {
  for (const auto& [ic, kayit] : kaynak) hedef.set(ic_kimlik(bilesen, ic), kayit);
}

/// Each solid of the copy keeps the record that the part gave it, such as a fastener's or a gusset's; a solid that has
/// none is the part itself, numbered as its own model numbers it, so that a parts list, the part's drawing and the job
/// agree; a model of no number is known by the one it was placed by. Both are of the part's material, where its model
/// names one, but for a bought fastener.
std::vector<GovdeKaydi> govde_kayitlari(const TopoDS_Shape& kopya, const std::vector<GovdeKaydi>& kendileri,
                                        const std::string& yerlesim_no, const KutuphaneParcasi& kaynak,
                                        const Kimlik& id) {
  const std::string& no = kaynak.no.empty() ? yerlesim_no : kaynak.no;
  std::unordered_map<TopoDS_Shape, const GovdeKaydi*, kovexbase::SekilOzeti, kovexbase::AyniSekil> sekle_gore;
  for (const GovdeKaydi& kayit : kendileri) sekle_gore.try_emplace(kayit.sekil, &kayit);
  std::vector<GovdeKaydi> kayitlar;
  for (const TopoDS_Shape& kati : katilar(kopya)) {
    const auto kendi = sekle_gore.find(kati);
    GovdeKaydi kayit = kendi != sekle_gore.end() ? *kendi->second : GovdeKaydi{.ad = no, .ic = kaynak.ad, .no = no};
    if (!kayit.yogunluk && !kayit.standart) kayit.yogunluk = kaynak.yogunluk;
    kayit.sekil = kati;
    kayit.oz = id;  // the motion of a component finds its bodies by it
    kayitlar.push_back(std::move(kayit));
  }
  return kayitlar;
}

/// The records of the part, moved to where it is placed and given ids of the assembly.
YanSonuclar yerlesen_kayitlar(const YanSonuclar& kendi, BRepBuilderAPI_Transform& kopya, const gp_Trsf& poz,
                              const Kimlik& id) {
  Baglam ic;
  static_cast<YanSonuclar&>(ic) = kendi;
  kayitlari_donustur(ic, Donusum(poz), kopya_goruntusu(kopya, poz));
  YanSonuclar sonuc;
  sonuc.iskelet_uyeler = std::move(ic.iskelet_uyeler);
  for (IskeletUyesi& uye : sonuc.iskelet_uyeler) uye.oz = ic_kimlik(id, uye.oz);
  sonuc.kaynaklar = std::move(ic.kaynaklar);
  for (KaynakKaydi& kaynak : sonuc.kaynaklar) kaynak.id = ic_kimlik(id, kaynak.id);
  sonuc.dislidelikler = std::move(ic.dislidelikler);
  for (DisliDelikKaydi& dis : sonuc.dislidelikler) dis.id = ic_kimlik(id, dis.id);
  tabloya_ekle(sonuc.delikbilgi, ic.delikbilgi, id);
  tabloya_ekle(sonuc.sac, ic.sac, id);
  tabloya_ekle(sonuc.sacveri, ic.sacveri, id);
  tabloya_ekle(sonuc.iskelet, ic.iskelet, id);
  sonuc.govdeler = std::move(ic.govdeler);
  sonuc.belirsizlik_mm = ic.belirsizlik_mm;
  return sonuc;
}

void yayimla(YanSonuclar kayitlar, Baglam& o) {
  std::ranges::move(kayitlar.govdeler, std::back_inserter(o.govdeler));
  std::ranges::move(kayitlar.iskelet_uyeler, std::back_inserter(o.iskelet_uyeler));
  std::ranges::move(kayitlar.kaynaklar, std::back_inserter(o.kaynaklar));
  std::ranges::move(kayitlar.dislidelikler, std::back_inserter(o.dislidelikler));
  for (const auto& [id, kayit] : kayitlar.delikbilgi) o.delikbilgi.set(id, kayit);
  for (const auto& [id, kayit] : kayitlar.sac) o.sac.set(id, kayit);
  for (const auto& [id, kayit] : kayitlar.sacveri) {
    o.sacveri.set(id, kayit);
    o.yerlesen_saclar.insert(id);
  }
  for (const auto& [id, kayit] : kayitlar.iskelet) o.iskelet.set(id, kayit);
  o.belirsizlik_ekle(kayitlar.belirsizlik_mm);
}

}  // namespace

TopoDS_Shape parca(const TopoDS_Shape& govde, Deger oz, const Eskizler& /*eskizler*/, Baglam& o) {
  const Kimlik id = oz["id"].kimlik();
  const std::string no = text::trim(oz.dolu("no").metin(""));
  const KutuphaneParcasi kaynak = kutuphane_parcasi(no, o);

  gp_Trsf poz = donusum_yap(yerlesim_oku(oz));
  olcek_payini_at(poz);
  // A placement that scales the part would leave its fasteners and sections their old names.
  if (kaynak.kayitlar) olceklenebilir_mi(*kaynak.kayitlar, std::abs(poz.ScaleFactor()));
  if (oz.bayrak("sabit")) {
    o.iliski_durum.set(id, {.serbestlik = 0, .sabit = true});
  } else if (!govde.IsNull() && oz.bayrak("iliskiler")) {
    poz = iliskileri_uygula(govde, oz, poz, o);
  }
  // A joint has already recorded an initial pose of its own.
  const Matris yerlesim = matris_oku(poz);
  o.pozlar.try_emplace(id, BilesenPozu{.ilk = yerlesim}).first->second.simdiki = yerlesim;

  // A rigid placement moves the part without copying its geometry, so that its copies share one shape: the display
  // meshes it once and the STEP writers write it once, placed as often as the model places it. A mirror image is
  // copied, as the kernel copies every placement that is no motion.
  BRepBuilderAPI_Transform kopyalayici(kaynak.govde, poz, /*theCopyGeom=*/false);
  const TopoDS_Shape kopya = kopyalayici.Shape();
  YanSonuclar kayitlar = kaynak.kayitlar ? yerlesen_kayitlar(*kaynak.kayitlar, kopyalayici, poz, id) : YanSonuclar{};
  kayitlar.govdeler = govde_kayitlari(kopya, kayitlar.govdeler, no, kaynak, id);
  yayimla(std::move(kayitlar), o);
  o.araclar.set(id, {{kopya}, Islem::bilesen});
  return bilesik(govde, kopya);
}

}  // namespace morvel::kovexcore
