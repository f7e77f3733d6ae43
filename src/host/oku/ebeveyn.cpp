// Unfolds an edge list, in which each row names its parent, into a level list.
#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

#include "host/oku/satir.h"
#include "intake/agac/agac.h"

namespace morvel::oku {
namespace {

/// Sub-assemblies that are used many times multiply: a few dozen rows could otherwise ask for billions of items.
constexpr std::size_t AZAMI_KALEM_SAYISI = 500'000;

class KenarListesi {
 public:
  KenarListesi(const std::vector<Kalem>& satirlar, const std::vector<std::string>& ebeveynler)
      : satirlar_(satirlar), ebeveynler_(ebeveynler), dizildi_(satirlar.size()), yolda_(satirlar.size()) {
    for (const Kalem& satir : satirlar) ++parcalar_[satir.objekt_id].kullanim;
    for (std::size_t sira = 0; sira < satirlar.size(); ++sira) {
      (tepede(sira) ? tepedekiler_ : parcalar_.at(ebeveynler[sira]).cocuklar).push_back(sira);
    }
    for (auto& [numara, parca] : parcalar_) tekrarlari_at(parca);
  }

  /// The items depth first. Warnings about cycles are added to `uyarilar`.
  std::vector<Kalem> diz(std::vector<Uyari>& uyarilar) && {
    const bool kok_listede = tepedekiler_.size() == 1 && ebeveynsiz(tepedekiler_.front());
    for (const std::size_t sira : tepedekiler_) dali_diz(sira, kok_listede ? 0 : 1);
    // What is left hangs on a cycle that no top row leads to.
    for (std::size_t sira = 0; sira < satirlar_.size(); ++sira) {
      if (!dizildi_[sira]) dali_diz(sira, 1);
    }
    for (const std::size_t sira : donguler_) {
      const Kalem& satir = satirlar_[sira];
      uyarilar.push_back({"OKUMA", satir.objekt_id, satir.ad,
                          fmt::format("Satır {}: parça kendi altında geçiyor; döngü kesildi", satir.kaynak_satir)});
    }
    return std::move(kalemler_);
  }

 private:
  struct Parca {
    std::size_t kullanim = 0;  ///< The rows that have this number.
    std::vector<std::size_t> cocuklar;
    bool acik = false;  ///< An ancestor of the row being placed.
  };

  /// Some exports make the root its own parent.
  bool ebeveynsiz(std::size_t sira) const {
    const std::string& numara = satirlar_[sira].objekt_id;
    return ebeveynler_[sira].empty() || (ebeveynler_[sira] == numara && parcalar_.at(numara).kullanim == 1);
  }

  bool tepede(std::size_t sira) const { return ebeveynsiz(sira) || !parcalar_.contains(ebeveynler_[sira]); }

  /// An exploded list repeats a sub-assembly's children at each of its uses; they must count once for each use.
  void tekrarlari_at(Parca& parca) {
    std::vector<std::size_t>& cocuklar = parca.cocuklar;
    if (parca.kullanim < 2 || cocuklar.size() % parca.kullanim != 0) return;
    const std::size_t blok = cocuklar.size() / parca.kullanim;
    for (std::size_t i = blok; i < cocuklar.size(); ++i) {
      const Kalem& ilk = satirlar_[cocuklar[i % blok]];
      const Kalem& tekrar = satirlar_[cocuklar[i]];
      if (ilk.objekt_id != tekrar.objekt_id || ilk.miktar != tekrar.miktar || ilk.pos != tekrar.pos) return;
    }
    for (std::size_t i = blok; i < cocuklar.size(); ++i) dizildi_[cocuklar[i]] = true;
    cocuklar.resize(blok);
  }

  void dali_diz(std::size_t sira, int seviye) {
    if (kalemler_.size() == AZAMI_KALEM_SAYISI) {
      throw InvalidValue("Ebeveyn sütunundan kurulan ağaç çok büyük: {} kalemden fazla", AZAMI_KALEM_SAYISI);
    }
    Parca& parca = parcalar_.at(satirlar_[sira].objekt_id);
    if (parca.acik) donguler_.insert(sira);
    if (yolda_[sira]) return;

    kalemler_.emplace_back(satirlar_[sira]).seviye = seviye;
    dizildi_[sira] = true;
    // One level too deep is enough for the tree to refuse the list.
    if (parca.acik || seviye > agac::AZAMI_SEVIYE) return;

    yolda_[sira] = parca.acik = true;
    for (const std::size_t cocuk : parca.cocuklar) dali_diz(cocuk, seviye + 1);
    yolda_[sira] = parca.acik = false;
  }

  const std::vector<Kalem>& satirlar_;
  const std::vector<std::string>& ebeveynler_;
  std::unordered_map<std::string_view, Parca> parcalar_;
  std::vector<std::size_t> tepedekiler_;
  std::vector<bool> dizildi_;
  std::vector<bool> yolda_;
  std::set<std::size_t> donguler_;
  std::vector<Kalem> kalemler_;
};

}  // namespace

void ebeveyne_gore_diz(Okuma& okuma, const std::vector<std::string>& ebeveynler) {
  okuma.kalemler = KenarListesi(okuma.kalemler, ebeveynler).diz(okuma.uyarilar);
}

}  // namespace morvel::oku
