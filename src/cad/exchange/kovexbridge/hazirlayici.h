// The preparation of one model: its solids, what the steps learn of each, and the steps. The steps of each topic have a
// source file: the run and its files (hazirla.cpp), names (adlandirma.cpp), welded frames (iskelet.cpp), sheets
// (saclar.cpp) and the solids that no record describes (kayitsiz_katilar.cpp).
#pragma once

#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "base/ordered_map.h"
#include "base/vec.h"
#include "cad/exchange/kovexbridge/hazirlik.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "geometry/sheetgeom/sheetgeom.h"

namespace morvel::kovexbridge {

constexpr double UYE_TOLERANSI = 0.001;  // mm, a member's points against a solid

/// The solids of the body with what the steps learn of each.
struct Kati {
  TopoDS_Shape sekil;
  Bnd_Box kutu;
  std::unique_ptr<BRepClass3d_SolidClassifier> sinif;
  std::vector<const kovexcore::IskeletUyesi*> uyeler;  ///< A welded frame when not empty.
  std::optional<std::string> kayit_adi;
  int ornek = 0;
  bool standart = false;           ///< A fastener that the shop buys.
  std::string no;                  ///< The number that the model gives it, where its name is not that.
  std::optional<double> yogunluk;  ///< kg/dm³ of the model that it is placed from, where that model gives one.
  std::optional<GovdeImzasi> imza;
  std::string ad;
  std::string grup;

  bool icinde(const Vec3& nokta, double tolerans) {
    if (kutu.IsOut(kovexbase::pnt(nokta))) return false;
    if (!sinif) sinif = std::make_unique<BRepClass3d_SolidClassifier>(sekil);
    sinif->Perform(kovexbase::pnt(nokta), tolerans);
    return sinif->State() == TopAbs_IN || sinif->State() == TopAbs_ON;
  }

  const GovdeImzasi& imzasi(Imzalar& imzalar) {
    if (!imza) imza = imzalar(sekil);
    return *imza;
  }
};

/// A solid that no step described yet, which a plate of the model's thickness may still be cut as.
struct Aday {
  std::string ad;
  std::size_t kati = 0;
  bool sayildi = false;
};

class Hazirlik {
 public:
  Hazirlik(const ModelBilgisi& model, const kovexcore::YanSonuclar& cikti, const std::filesystem::path& klasor,
           std::optional<double> bukum_k)
      : model_(model), cikti_(cikti), klasor_(klasor), bukum_k_(bukum_k) {}

  HazirlikSonucu calistir(const TopoDS_Shape& govde, std::string_view kalite);

 private:
  /// The sheet facts of the STEP written, by the lower-cased name, and why the faces cannot vouch for some.
  struct SacBilgileri {
    OrderedMap<std::string, std::optional<sheetgeom::SacGeometri>> katilar;
    OrderedMap<std::string, std::string> kefilsiz;
  };

  // The solid of a record
  std::optional<std::size_t> en_cok_tutan(std::span<const Vec3> noktalar, double tolerans,
                                          const std::function<bool(std::size_t)>& aday);

  // Names
  void kayit_adlari();
  void tek_iskelet();
  void model_kendisi();
  void ayni_adli_parcalari_ayir();
  void ayni_adli_gruplar();
  void diger_el(const std::string& ad, const std::string& parca_no,
                const std::vector<std::vector<std::size_t>>& gruplar,
                const std::vector<std::optional<std::size_t>>& esler);
  void ornekleri_ayikla(const std::string& ad, const std::vector<std::vector<std::size_t>>& gruplar);
  std::string uret(std::string ad, bool listele = true);
  void parca_adlari();
  void numaralari_yaz();
  void yogunluklari_yaz();

  // Welded frames
  bool levha_govdesi(const TopoDS_Shape& sekil) const;
  void uyeleri_yerlestir();
  std::optional<double> uye_kg(const kovexcore::IskeletUyesi& uye) const;
  std::string iskelet_uyarilari(const Kati& kati) const;
  double kg_mm3() const;
  void kaynakli_grup(const Kati& kati);
  void iskelet_degil(const std::string& ad, std::string_view neden, double hacim);
  std::optional<ProfilKaydi> uye_cubugu(const std::string& profil);
  bool iskelet_olarak(const std::string& ad, const std::string& no, const TopoDS_Shape& sekil);

  // Files
  void step_yaz();
  std::filesystem::path dxf_yolu(const std::string& ad);
  void dxf_yazildi(const std::filesystem::path& yol);
  HazirlikSonucu sonuc() const;

  // Sheets
  void saclar();
  std::optional<std::size_t> bolgenin_katisi(const kovexcore::BolgeKaydi& bolge);
  /// By the K factor `k`, none for otomatik_k; every sheet is unfolded by the job's (`bukum_k_`).
  const SacBilgileri& sac_bilgileri(std::optional<double> k);
  void yuzlerden(const std::string& ad, const TopoDS_Shape& sekil, std::string_view neden);
  void yuz_acinimi(const std::string& ad, const sheetgeom::SacGeometri& sg, double v,
                   std::optional<std::string_view> neden);

  // Solids that no record describes
  bool levha_olarak(const std::string& ad, const std::optional<DuzLevha>& levha, double hacim,
                    std::string_view aciklama = {});
  void profil_olarak(const std::string& ad, const ProfilKaydi& profil, double hacim);
  /// Tells each solid that no record describes: a fastener, a plate, a bar, a frame, or no sheet part.
  void kayitsizlari_tani();
  void standart_parca(const std::string& ad, const TopoDS_Shape& sekil);
  void parcayi_tani(const std::string& ad, std::size_t i, const SacBilgileri& bilgiler);
  void sac_olmayanlari_isaretle();
  void levhadan_kesimler();

  const ModelBilgisi& model_;
  const kovexcore::YanSonuclar& cikti_;
  std::filesystem::path klasor_;
  std::optional<double> bukum_k_;  ///< The job's, none for the automatic rule.
  std::vector<Kati> katilar_;
  Imzalar imza_bellegi_;
  std::set<std::string> kullanilan_;
  std::set<std::string> bolunenler_;
  std::map<std::string, int> grup_adet_;
  /// By the model's name of each frame profile, the stock bar that its members show, once one has shown it.
  std::map<std::string, std::optional<ProfilKaydi>> uye_cubuklari_;
  /// By a frame's name, the steel in mm³ that two of its members' records both hold.
  std::map<std::string, double> ust_ustler_;
  std::set<std::size_t> atla_;
  std::string kok_;
  std::filesystem::path yol_;
  std::set<std::string> dxf_adlari_;
  std::set<double> levha_kalinliklari_;
  std::vector<Aday> adaylar_;
  OrderedMap<std::string, std::string> sac_olmayanlar_;  ///< Why each is no sheet part.
  /// Those whose faces show a plate milled thinner in places (sheetgeom::SacGeometri::cep), which no plate that the
  /// kernel finds in them cuts.
  std::set<std::string> cepliler_;
  /// Those in which the kernel found a plate milled thinner in places beyond its tolerance, with why.
  std::map<std::string, std::string> cepli_levhalar_;
  std::map<std::optional<double>, SacBilgileri> sac_bilgileri_;
  std::map<std::string, double> hacimler_;  ///< The kernel's volume of each part decided by its solid.
  int profil_sayisi_ = 0;
  int sac_disi_ = 0;
  YanBilgi yan_;
};

}  // namespace morvel::kovexbridge
