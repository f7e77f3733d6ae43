// The feature loop: each feature is seated on the body, checked, run, and its result checked.
#include "cad/kernel/kovexcore/build/kur.h"

#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/assembly/iliskiler.h"
#include "cad/kernel/kovexcore/build/ozellikler.h"
#include "cad/kernel/kovexcore/holes/delik_coz.h"
#include "cad/kernel/kovexcore/sheet/acinim.h"
#include "cad/kernel/kovexcore/solid/denetim.h"
#include "cad/kernel/kovexcore/solid/yuz_bul.h"

namespace morvel::kovexcore {
namespace {

/// A feature's references to sketches: its profile, its path and its sections. Some may be absent or unknown.
std::vector<Deger> eskiz_basvurulari(Deger oz) {
  // The single references go in even when absent, so the list has at least two entries and its
  // users must cope with empty ones.
  std::vector<Deger> basvurular = oz.dolu("eskizler").liste();
  basvurular.insert(basvurular.begin(), {oz["eskiz"], oz["yol"]});
  return basvurular;
}

/// One build from its first feature to its output.
class Kurucu {
 public:
  explicit Kurucu(Baglam baglam) : o_(std::move(baglam)) {}

  // Handles one record and lets no exception out. `govde_` is assigned only after the feature has
  // returned and its result has been checked, so a failure at either point leaves the body of the
  // previous feature in place. Changes already made to the context or to the stored sketches are
  // not rolled back.
  void isle(Deger oz) {
    try {
      if (oz.bayrak("bastirildi")) return;
      // A sketch is stored as written and is not seated yet. That happens when a feature names it,
      // against the body as it stands at that moment.
      if (oz["tur"] == "eskiz") return eskizler_.koy(oz["id"].kimlik(), oz.ham());
      ozelligi_kur(oz);
    } catch (...) {
      o_.hatalar.push_back({to_cell(json::get(oz.ham(), "id")), ozellik_hata_metni()});
    }
  }

  // Callable on an rvalue only, because it empties the context. The unfolding must come first: it
  // adds to the sheets and errors that are moved out below.
  KurCiktisi bitir() && {
    acinimlari_tamamla();
    KurCiktisi cikti;
    cikti.govde = govde_;
    for (const auto& [id, sekil] : o_.yuzeyler) {
      if (!o_.yuzey_gizli.contains(id)) cikti.yuzeyler.push_back({id, sekil});
    }
    // Only the `YanSonuclar` part of the context goes into the output. The surfaces are copied
    // before this, while the context is still whole.
    static_cast<YanSonuclar&>(cikti) = std::move(o_);
    return cikti;
  }

 private:
  void ozelligi_kur(Deger kayit) {
    const std::string tur = kayit["tur"].metin();
    const Ozellik ozellik = ozellik_bul(tur);
    if (!ozellik) throw KovexHata("Bilinmeyen özellik: {}", tur);

    const std::vector<Deger> basvurular = eskiz_basvurulari(kayit);
    for (const Deger basvuru : basvurular) {
      // The moved sketch replaces the stored one, so this feature and the later ones that name it
      // all see the new plane.
      if (auto eskiz = oturt(eskizler_.bul(basvuru))) eskizler_.koy(basvuru.kimlik(), std::move(*eskiz));
    }
    const Json oz = hazirla(kayit);

    // The numbers are checked after seating and hole resolution, on the very record that the
    // feature will get, and before any geometry is made from them.
    sayi_denetle(oz);
    for (const Deger basvuru : basvurular) sayi_denetle(eskizler_.bul(basvuru));
    govdeyi_degistir(ozellik(govde_, oz, eskizler_, o_), oz);
    // Comes last, so a feature that threw leaves no cut behind. While no sheet is registered,
    // nothing is collected.
    if (!o_.sacveri.empty()) sac_kesim_topla(oz, eskizler_, o_.kesimler);
  }

  // Runs after the whole loop, since a feature that comes after a sheet can still cut it. The cuts
  // are completed once and shared by the sheets.
  void acinimlari_tamamla() {
    const std::vector<SacKesimi> kesimler = butun_kesimler(o_.kesimler);
    for (const auto& [id, sac] : o_.sacveri) {
      if (o_.yerlesen_saclar.contains(id)) continue;
      try {
        o_.sac.set(id, sac_acinim(sac, kesimler));
      } catch (...) {
        // A sheet that cannot be unfolded costs only a warning: the body stays and the next sheet
        // is tried.
        o_.hatalar.push_back({id, fmt::format("Açınım ayrıntıları çıkarılamadı ({})", hata_turu()), /*uyari=*/true});
      }
    }
  }

  /// The record as its feature is to see it. Holes and fasteners carry a plane of their own.
  Json hazirla(Deger kayit) {
    if (kayit["tur"] != "delik" && kayit["tur"] != "standart") return kayit.ham();
    const Json oturmus = oturt(kayit).value_or(kayit.ham());
    // The hole is resolved from the seated record, so it starts from the plane's new position and
    // not from the stored one.
    return kayit["tur"] == "delik" ? delik_coz(oturmus) : oturmus;
  }

  /// A copy of a record that was opened on a face, with its plane moved to where that face is now. Nothing when the
  /// record is to be used as it stands.
  std::optional<Json> oturt(Deger tasiyici) {
    if (!tasiyici.bayrak("yuzey") || govde_.IsNull() || !tasiyici.bayrak("duzlem")) return std::nullopt;
    const std::optional<Json> duzlem = yuzeye_oturt(tasiyici["duzlem"], govde_);
    if (!duzlem) {
      o_.uyar(tasiyici, "Bu çizimin açıldığı yüzey artık yok; çizim eski yerinde kaldı");
      return std::nullopt;
    }
    // The new plane is also recorded under the carrier's id, since the caller's model keeps the
    // old one.
    o_.duzlemler.set(tasiyici["id"].kimlik(), *duzlem);
    Json kopya = tasiyici.ham();
    kopya["duzlem"] = *duzlem;
    return kopya;
  }

  // A null result clears the body. An identical one, with the same underlying shape, location and
  // orientation, needs no new check, and in both cases `saglamdi_` keeps its value.
  void govdeyi_degistir(const TopoDS_Shape& yeni, Deger oz) {
    if (yeni.IsNull() || yeni.IsEqual(govde_)) {
      govde_ = yeni;
      return;
    }
    // The check is told whether the body was sound before this feature, and its verdict is kept
    // for the next. The body stored is the one that the check hands back, which need not be
    // `yeni`.
    const DenetlenenGovde denetlenen = govde_denetle(yeni, saglamdi_, oz, o_);
    govde_ = denetlenen.govde;
    saglamdi_ = denetlenen.saglam;
  }

  Baglam o_;
  Eskizler eskizler_;
  TopoDS_Shape govde_;
  bool saglamdi_ = true;
};

Baglam baglam_hazirla(Deger model, const KurAyari& ayar, const std::vector<kovexparams::Sorun>& degisken_sorunlari) {
  Baglam o;
  o.kaynak = ayar.kaynak;
  o.is_k = ayar.is_k;
  // The nested build captures its settings by value and gets only the folder and the K factor. The
  // outer configuration and joint values do not reach it, so a placed model uses its own.
  o.alt_kur = [kaynak = ayar.kaynak, is_k = ayar.is_k](const Json& alt_model) {
    return kur(alt_model, {.kaynak = kaynak, .is_k = is_k});
  };
  // Entered before the first feature runs, so problems with variables precede those of features in
  // the list.
  for (const auto& sorun : degisken_sorunlari) o.hatalar.push_back({to_cell(sorun.id), sorun.mesaj, sorun.uyari});
  mafsal_hazirla(model, ayar.hareket, o);
  return o;
}

}  // namespace

KurCiktisi kur(const Json& model, const KurAyari& ayar) {
  // A null or empty model counts as an empty record and builds to nothing, without an error.
  const Json& girdi = json::truthy(model) ? json::as_object(model) : json::empty_object();
  kovexparams::Uygulama degiskenler = kovexparams::uygula(girdi, ayar.konfig);
  const Deger kurulacak = degiskenler.model ? *degiskenler.model : girdi;

  Kurucu kurucu(baglam_hazirla(kurulacak, ayar, degiskenler.hatalar));
  const std::vector<Deger> ozellikler = kurulacak.dolu("ozellikler").liste();
  for (std::size_t sira = 0; sira < ozellikler.size(); ++sira) {
    // The share counts finished features, while the text names the current one: the third of four
    // reports 0.5 with "3/4". An empty list never gets here, so there is no division by zero.
    ilerleme_ayarla(Asama::kurma, static_cast<double>(sira) / static_cast<double>(ozellikler.size()),
                    fmt::format("Özellikler kuruluyor ({}/{})", sira + 1, ozellikler.size()));
    kurucu.isle(ozellikler[sira]);
  }

  KurCiktisi cikti = std::move(kurucu).bitir();
  cikti.degiskenler = std::move(degiskenler.bilgi);
  return cikti;
}

}  // namespace morvel::kovexcore
