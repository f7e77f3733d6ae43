// Which views a sheet gets, and what stands in for those that fail or would take too long.
#include "cad/drawing/kovexdraft/compose/resim.h"
#include "cad/drawing/kovexdraft/views/kesit.h"
#include "cad/kernel/kovexcore/mesh/ag_ikili.h"
#include "cad/kernel/kovexcore/sketch/egri.h"

namespace morvel::kovexdraft {
namespace {

using namespace kovexcore;

/// False when the worker crashed or ran out of time on any of them.
bool kesin_gorunusleri_yap(Resim& resim, std::size_t yuz) {
  const bool gizli = resim.ayar.gizli && yuz <= AZAMI_YUZ;
  if (resim.ayar.gizli && !gizli) resim.uyar(ETIKET.buyuk);
  std::vector<GorunusIstegi> istekler;
  for (const StandartGorunus& satir : GORUNUSLER) {
    istekler.push_back({satir.gorunus, gizli && satir.gorunus != Gorunus::izo});
  }
  try {
    std::vector<GorunusSonucu> sonuclar = gorunusler(resim.govde, istekler);
    for (std::size_t i = 0; i < istekler.size(); ++i) resim.gorunusler[istekler[i].ad] = {std::move(sonuclar.at(i))};
    return true;
  } catch (const KovexHata&) {
    return false;
  }
}

void hizli_gorunusleri_yap(Resim& resim, const Etiket& neden) {
  const std::shared_ptr<const AgPaketi> ag = resim.ek.ag ? resim.ek.ag : ag_ikili(resim.govde, resim.ek.adlilar);
  const std::span<const double> kenar = ag_coz(ag->baytlar).dizi<double>("kenar");
  for (const StandartGorunus& satir : GORUNUSLER) {
    SayfaGorunusu hizli{.hizli = hizli_kenarlar(kenar, satir.gorunus)};
    hizli.kutu = hizli_kutu(hizli.hizli);
    resim.gorunusler[satir.gorunus] = std::move(hizli);
  }
  resim.agir = true;
  resim.uyar_ve_bas(neden);
}

void on_gorunusu_kes(Resim& resim) {
  if (resim.agir) return resim.uyar_ve_bas(ETIKET.hizli_kesit);
  const std::optional<KesitSonucu> kesit = dene([&] { return kesit_gorunusu(resim.govde, resim.ayar.kesit_oran); });
  if (!kesit) return resim.uyar(ETIKET.kesit_yok);
  SayfaGorunusu& on = resim.gorunusler[Gorunus::on] = {*kesit};
  on.alanlar = kesit->alanlar;
  resim.kesit_y = kesit->y;
}

/// The component that a flat pattern is of, by the id it was placed under; empty for the model's own.
std::string acinim_sahibi(const Kimlik& id) {
  const std::string metin = id.to_text();
  const std::size_t bolu = metin.find('/');
  return bolu == std::string::npos ? "" : metin.substr(0, bolu);
}

/// The number of a placed component's own solids.
std::string bilesen_no(const Resim& resim, const std::string& bilesen) {
  for (const GovdeKaydi& kayit : resim.ek.adlilar) {
    if (!kayit.standart && kayit.oz.to_text() == bilesen) return kayit.no.empty() ? kayit.ad : kayit.no;
  }
  return bilesen;
}

/// An assembly's flat pattern is captioned with the number of its part. Where the flats are of more than one part,
/// none is drawn: one flat among several would be taken for all of them.
void acinimi_koy(Resim& resim) {
  std::set<std::string> sahipler;
  for (const auto& [id, acinim] : resim.ek.sac) sahipler.insert(acinim_sahibi(id));
  if (sahipler.size() > 1) return;
  const auto& [id, acinim] = *resim.ek.sac.begin();
  SayfaGorunusu& sag_alt = resim.gorunusler[Gorunus::izo] = {.acinim = &acinim};
  sag_alt.kutu = sekil_kutusu(acinim.sekiller);
  if (const std::string sahip = acinim_sahibi(id); !sahip.empty()) sag_alt.acinim_no = bilesen_no(resim, sahip);
}

}  // namespace

void gorunusleri_hazirla(Resim& resim) {
  const std::size_t yuz = yuz_sayisi(resim.govde);
  if (yuz > YUZ_ESIGI || (resim.ek.ag && resim.ek.ag->meta.sayilar.ucgen > UCGEN_ESIGI)) {
    hizli_gorunusleri_yap(resim, ETIKET.hizli);
  } else if (!kesin_gorunusleri_yap(resim, yuz)) {
    hizli_gorunusleri_yap(resim, ETIKET.hlr_kurtar);
  }
  if (resim.ayar.kesit) on_gorunusu_kes(resim);
  if (resim.ayar.sagalt == SagAlt::acinim && !resim.ek.sac.empty()) acinimi_koy(resim);
}

}  // namespace morvel::kovexdraft
