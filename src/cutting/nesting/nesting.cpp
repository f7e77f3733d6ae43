// Groups the sheet parts, shares the stock out among the groups and gathers their results.
#include "cutting/nesting/nesting.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "base/clock.h"
#include "base/error.h"
#include "base/number.h"
#include "base/order.h"
#include "cutting/artik/artik.h"
#include "cutting/nesting/grup.h"
#include "geometry/cutgeom/parca.h"
#include "intake/profil/kurallar.h"
#include "services/ilerleme/ilerleme.h"

namespace morvel::nesting {
namespace {

using analiz::SacParca;

// A quantity is whatever the parts list says, and each piece takes memory.
constexpr double kAzamiGrupParcasi = 1e6;

struct Grup {
  double kalinlik = 0;
  std::string kalite;
  std::vector<const SacParca*> parcalar;
  std::ptrdiff_t ihtiyac = 0;  ///< Its parts that no standard sheet takes.
};

bool standarda_sigmaz(const SacParca& sac, std::span<const LevhaEbadi> ebatlar, const NestingAyari& ayar) {
  return sac.ebat && std::ranges::none_of(ebatlar, [&](LevhaEbadi ebat) {
           return sigar({.en = sac.ebat->en_mm, .boy = sac.ebat->boy_mm}, ebat, ayar);
         });
}

/// Those that need the stock most come first.
std::vector<Grup> gruplar(std::span<const SacParca> parcalar, std::span<const LevhaEbadi> ebatlar,
                          const NestingAyari& ayar) {
  std::map<std::pair<double, std::string>, std::vector<const SacParca*>> uyeler;
  for (const SacParca& sac : parcalar) {
    uyeler[{sac.malzeme.kalinlik.value_or(0.0), grup_kalitesi(sac.malzeme.kalite, ayar)}].push_back(&sac);
  }
  std::vector<Grup> sonuc;
  for (auto& [anahtar, saclar] : uyeler) {
    const auto ihtiyac =
        std::ranges::count_if(saclar, [&](const SacParca* sac) { return standarda_sigmaz(*sac, ebatlar, ayar); });
    sonuc.push_back({anahtar.first, anahtar.second, std::move(saclar), ihtiyac});
  }
  order::sort_descending(sonuc, &Grup::ihtiyac);
  return sonuc;
}

/// The grades that the group's parts ask for, each once and sorted: none for a part that names none.
std::vector<std::string> istenen_kaliteler(const Grup& grup) {
  std::set<std::string> kaliteler;
  for (const SacParca* sac : grup.parcalar) {
    if (!sac->malzeme.kalite.empty()) kaliteler.insert(sac->malzeme.kalite);
  }
  return {kaliteler.begin(), kaliteler.end()};
}

/// The stock that the groups so far have left.
class KalanStok {
 public:
  explicit KalanStok(std::span<const StokLevhaKaydi> stok) {
    for (const StokLevhaKaydi& kayit : stok) satirlar_.push_back({&kayit, satirlar_.size(), kayit.levha_sayisi()});
  }

  std::vector<GrupStogu> uyanlar(const Grup& grup) const {
    std::vector<GrupStogu> uyan;
    const std::vector<std::string> istenenler = istenen_kaliteler(grup);
    std::ranges::copy_if(satirlar_, std::back_inserter(uyan), [&](const GrupStogu& satir) {
      return satir.adet > 0 && stok_eslesir(*satir.kayit, grup.kalinlik, grup.kalite, istenenler);
    });
    return uyan;
  }

  void dus(std::span<const Levha> levhalar) {
    for (const Levha& levha : levhalar) {
      if (levha.stok_no) --satirlar_[*levha.stok_no].adet;
    }
  }

 private:
  std::vector<GrupStogu> satirlar_;
};

/// The box of the contour as it is drawn, or else the cut size.
KutuParca kutusu(const SacParca& sac) {
  const auto geometri = sac.dxf_yolu ? cutgeom::parca_geometri(*sac.dxf_yolu) : nullptr;
  const Vec2 olcu = geometri ? geometri->kutu.size() : Vec2{sac.ebat->en_mm, sac.ebat->boy_mm};
  return {sac.parca->objekt_id, sac.parca->ad, olcu.x, olcu.y};
}

std::vector<Talep> talepler(const Grup& grup) {
  std::vector<Talep> sonuc;
  double toplam = 0;
  for (const SacParca* sac : grup.parcalar) {
    if (!sac->ebat) continue;
    const double adet = std::max(num::round(sac->adet(), 0), 0.0);
    toplam += adet;
    if (!(toplam <= kAzamiGrupParcasi)) {
      throw InvalidValue("{:g} mm {}: parça adedi nesting için çok büyük ({:g})", grup.kalinlik, grup.kalite, toplam);
    }
    sonuc.push_back({{kutusu(*sac)}, static_cast<int>(adet)});
  }
  return sonuc;
}

KesimPlani planla(const Grup& grup, const Arz& arz, const NestingAyari& ayar, SureButcesi& butce) {
  const std::vector<Talep> talep = talepler(grup);
  if (ayar.sekil && std::ranges::any_of(grup.parcalar, [](const SacParca* sac) { return sac->dxf_yolu.has_value(); })) {
    try {
      return sekil_nesting(grup.parcalar, talep, arz, ayar, butce);
    } catch (const Error&) {
      // Boxes need no grid, and still give the shop a plan. A fault of the engine's own fails the job.
    }
  }
  return grup_nesting(talep, arz, ayar);
}

/// Each piece's own steel, from the first drawing of its part number, so that the fill counts no hole as steel.
void net_alanlari_ver(const Grup& grup, std::vector<Levha>& levhalar) {
  std::map<std::string, std::optional<double>, std::less<>> netler;
  for (const SacParca* sac : grup.parcalar) {
    if (netler.contains(sac->parca->objekt_id)) continue;
    const auto geometri = sac->dxf_yolu ? cutgeom::parca_geometri(*sac->dxf_yolu) : nullptr;
    netler[sac->parca->objekt_id] = geometri && !geometri->zarf ? std::optional(geometri->net_alan()) : std::nullopt;
  }
  for (Levha& levha : levhalar) {
    for (Yerlesim& parca : levha.parcalar) {
      if (const auto net = netler.find(parca.objekt_id); net != netler.end()) parca.net_mm2 = net->second;
    }
  }
}

GrupSonucu grup_sonucu(const Grup& grup, KesimPlani plan) {
  net_alanlari_ver(grup, plan.levhalar);
  GrupSonucu sonuc{grup.kalinlik, grup.kalite, std::move(plan.levhalar), std::move(plan.sigmayan)};
  for (const SacParca* sac : grup.parcalar) {
    if (sac->ebat) continue;
    ++sonuc.dxfsiz;
    sonuc.dxfsiz_idler.push_back(sac->parca->objekt_id);
    sonuc.dxfsiz_adlar.push_back(fmt::format("{} {} ×{:g}", sac->parca->objekt_id, sac->parca->ad, sac->adet()));
  }
  sonuc.kaliteler = istenen_kaliteler(grup);
  return sonuc;
}

std::optional<GrupArtigi> artigi(const GrupSonucu& grup, const Json& hammadde_ayari, const NestingAyari& ayar) {
  try {
    const double yogunluk = kalite::kalite_bilgisi(grup.kalite, std::nullopt, hammadde_ayari).yogunluk_kg_dm3;
    return artik::grup_artigi(grup, yogunluk,
                              ayar.artik_min_mm != 0 ? ayar.artik_min_mm : VARSAYILAN_NESTING.artik_min_mm);
  } catch (const Error&) {
    return std::nullopt;  // The nest is good without it; a fault of the engine's own is not.
  }
}

/// A remnant is of the steel of the sheet it is cut from, so it keeps that sheet's certificate.
std::string levhanin_sertifikasi(const Levha& levha, std::span<const StokLevhaKaydi> stok) {
  return levha.stok_no && *levha.stok_no < stok.size() ? stok[*levha.stok_no].sertifika_id : "";
}

/// Lower is better: fewer pieces left over, then fewer sheets, then the higher fill. Both plans hold the same parts,
/// and a plan by box counts its pieces as their boxes, so the higher fill is the smaller area of sheets.
auto plan_puani(const GrupSonucu& grup) {
  return std::tuple(grup.sigmayan.size(), grup.levhalar.size(), grup.toplam_alan());
}

/// Whether the groups together take no stock sheet more often than its row has sheets.
bool stok_yeter(std::span<const GrupSonucu> gruplar, std::span<const StokLevhaKaydi> stok) {
  std::vector<int> kullanilan(stok.size(), 0);
  for (const GrupSonucu& grup : gruplar) {
    for (const Levha& levha : grup.levhalar) {
      if (!levha.stok_no) continue;
      if (*levha.stok_no >= stok.size() || ++kullanilan[*levha.stok_no] > stok[*levha.stok_no].levha_sayisi())
        return false;
    }
  }
  return true;
}

}  // namespace

std::vector<GrupSonucu> iyi_planlar(std::vector<GrupSonucu> sekil, std::span<const GrupSonucu> kutu,
                                    std::span<const StokLevhaKaydi> stok) {
  for (GrupSonucu& grup : sekil) {
    const auto esi = std::ranges::find_if(
        kutu, [&](const GrupSonucu& aday) { return aday.kalinlik == grup.kalinlik && aday.kalite == grup.kalite; });
    if (esi == kutu.end() || !(plan_puani(*esi) < plan_puani(grup))) continue;
    GrupSonucu secilen = *esi;
    secilen.uyarilar.push_back(fmt::format(
        "{}: dikdörtgen yerleşim {} levha ({:.2f} m²), gerçek şekil {} levha ({:.2f} m²); daha az levhalı "
        "dikdörtgen yerleşim kesilir",
        grup.grup_etiketi(), secilen.levhalar.size(), secilen.toplam_alan(), grup.levhalar.size(), grup.toplam_alan()));
    std::swap(grup, secilen);
    if (!stok_yeter(sekil, stok)) std::swap(grup, secilen);
  }
  return sekil;
}

std::vector<GrupSonucu> nesting_hesapla(const analiz::HammaddeAnalizi& ha, std::span<const StokLevhaKaydi> stok,
                                        std::span<const LevhaEbadi> levha_ebatlari, const NestingAyari& ayar) {
  std::optional<double> bitis;
  if (ayar.sure_butcesi_sn > 0) bitis = clock::monotonic_seconds() + ayar.sure_butcesi_sn;
  const std::vector<Grup> sira = gruplar(ha.sac_parcalar, levha_ebatlari, ayar);
  KalanStok kalan_stok(stok);

  std::vector<GrupSonucu> sonuclar;
  for (const Grup& grup : sira) {
    ilerleme::bildir("Levha nesting", std::ssize(sonuclar) + 1, std::ssize(sira));
    SureButcesi butce{bitis};
    GrupSonucu sonuc = grup_sonucu(grup, planla(grup, {kalan_stok.uyanlar(grup), levha_ebatlari}, ayar, butce));
    kalan_stok.dus(sonuc.levhalar);
    if (butce.dusus) {
      sonuc.sure_asildi = true;
      sonuc.uyarilar.push_back(
          fmt::format("{}: süre bütçesi ({:g} sn) aşıldı, kalan parçalar sınır kutusuyla yerleştirildi",
                      sonuc.grup_etiketi(), ayar.sure_butcesi_sn));
    }
    sonuc.artik = artigi(sonuc, ha.ayar(), ayar);
    if (sonuc.artik) sonuc.artik->sertifika_id = levhanin_sertifikasi(sonuc.levhalar.back(), stok);
    sonuclar.push_back(std::move(sonuc));
  }
  order::sort(sonuclar, [](const GrupSonucu& sonuc) { return std::tie(sonuc.kalinlik, sonuc.kalite); });
  return sonuclar;
}

}  // namespace morvel::nesting
