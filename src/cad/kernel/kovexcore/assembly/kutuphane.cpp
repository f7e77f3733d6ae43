// Finding, building and remembering library parts.
#include "cad/kernel/kovexcore/assembly/kutuphane.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

#include "base/cache.h"
#include "base/file_stamp.h"
#include "base/os/plain_name.h"
#include "base/text.h"
#include "cad/kernel/kovexcore/solid/kutle.h"

namespace morvel::kovexcore {
namespace {

constexpr std::size_t ONBELLEK_SINIRI = 24;
constexpr std::size_t EN_COK_IC_ICE = 8;

/// Library files as a build found them, by what they held; no key for one that was missing.
using Damgalar = std::map<fs::path, std::optional<ContentKey>>;

struct KurulanParca {
  KutuphaneParcasi parca;
  Damgalar icindekiler;     ///< At every depth.
  std::optional<IsK> is_k;  ///< That its sheets were unfolded by.
};

/// A library part while this thread is building it. A placement that would close a cycle, or nest too deep, fails
/// every build on the way to it: each of them would otherwise keep a body without that placement, or with a copy of
/// itself in it, as if it were whole.
class SurenKurma {
 public:
  SurenKurma(fs::path yol, std::string no) : yol_(std::move(yol)), no_(std::move(no)) { yigin_.push_back(this); }
  ~SurenKurma() { yigin_.pop_back(); }
  SurenKurma(const SurenKurma&) = delete;
  SurenKurma& operator=(const SurenKurma&) = delete;

  /// Throws, naming the chain, where `yol` is being built already or the nesting is at its limit.
  static void baslayabilir(const fs::path& yol, const std::string& no) {
    const auto ayni = std::ranges::find(yigin_, yol, &SurenKurma::yol_);
    if (ayni == yigin_.end() && yigin_.size() < EN_COK_IC_ICE) return;
    std::string zincir;
    for (auto kurma = ayni == yigin_.end() ? yigin_.begin() : ayni; kurma != yigin_.end(); ++kurma) {
      zincir += (*kurma)->no_ + " → ";
    }
    zincir += no;
    const std::string mesaj =
        ayni != yigin_.end() ? fmt::format("{} kendi içinde kullanılamaz (iç içe montaj döngüsü: {})", no, zincir)
                             : fmt::format("{} en çok {} düzey iç içe kullanılabilir ({})", no, EN_COK_IC_ICE, zincir);
    for (SurenKurma* kurma : yigin_) {
      if (kurma->bozan_.empty()) kurma->bozan_ = mesaj;
    }
    throw KovexHata("{}", mesaj);
  }

  /// Makes every part that is being built depend on these files.
  static void kullanildi(const Damgalar& dosyalar) {
    for (SurenKurma* kurma : yigin_) kurma->icindekiler_.insert(dosyalar.begin(), dosyalar.end());
  }

  const Damgalar& icindekiler() const { return icindekiler_; }
  /// The cycle or the depth that failed a placement within this part, at any depth; empty when none did.
  const std::string& bozan() const { return bozan_; }

 private:
  static inline thread_local std::vector<SurenKurma*> yigin_;

  fs::path yol_;
  std::string no_;
  Damgalar icindekiler_;
  std::string bozan_;
};

fs::path parca_yolu(const std::string& no, const fs::path& kaynak) {
  if (!os::is_plain_name(no)) throw KovexHata("Eklenecek parçanın numarası belirtilmemiş");
  if (kaynak.empty()) throw KovexHata("Parça kütüphanesinin yeri bilinmiyor");
  const fs::path ice_klasoru = kaynak.has_filename() ? kaynak : kaynak.parent_path();
  return ice_klasoru.parent_path() / os::to_path(no + ".kovex");
}

std::optional<ContentKey> damga_al(const fs::path& yol) { return ContentKey::of(yol); }

bool guncel(const KurulanParca& kurulan) {
  return std::ranges::all_of(kurulan.icindekiler,
                             [](const auto& dosya) { return damga_al(dosya.first) == dosya.second; });
}

KurulanParca parcayi_kur(const std::string& no, const fs::path& yol, const Baglam& o) {
  SurenKurma::baslayabilir(yol, no);
  const Json model =
      korumali(no + " parçası okunamadı", [&] { return json::parse_without_repeats(json::user_file_text(yol)); });

  SurenKurma kurma(yol, no);
  const KurCiktisi cikti = o.alt_kur(model);
  if (!kurma.bozan().empty()) throw KovexHata("{}", kurma.bozan());
  if (cikti.govde.IsNull()) {
    throw KovexHata("{} parçasında katı yok{}", no, cikti.hatalar.empty() ? "" : ": " + cikti.hatalar.front().mesaj);
  }
  return {{cikti.govde, json::if_truthy(model, "ad").text_or(""),
           std::make_shared<const YanSonuclar>(static_cast<const YanSonuclar&>(cikti)), kendi_yogunlugu(model),
           text::trim(json::if_truthy(model, "no").text_or(""))},
          kurma.icindekiler(),
          o.is_k};
}

}  // namespace

KutuphaneParcasi kutuphane_parcasi(const std::string& no, const Baglam& o) {
  static Cache<ContentKey, std::shared_ptr<const KurulanParca>> onbellek(ONBELLEK_SINIRI, Eviction::kFirstInFirstOut);

  const fs::path yol = parca_yolu(no, o.kaynak);
  const std::optional<ContentKey> damga = damga_al(yol);
  SurenKurma::kullanildi({{yol, damga}});
  if (!damga) throw KovexHata("Kütüphanede {} numaralı parça yok (silinmiş ya da numarası değişmiş olabilir)", no);

  std::shared_ptr<const KurulanParca> kurulan = onbellek.find(*damga).value_or(nullptr);
  if (!kurulan || !guncel(*kurulan) || kurulan->is_k != o.is_k) {
    kurulan = std::make_shared<const KurulanParca>(parcayi_kur(no, yol, o));
    onbellek.put(*damga, kurulan);
  }
  SurenKurma::kullanildi(kurulan->icindekiler);
  return kurulan->parca;
}

}  // namespace morvel::kovexcore
