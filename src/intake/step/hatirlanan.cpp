// What the readers of an entity table ask of its records, worked out once for each record and kept.
#include "intake/step/hatirlanan.h"

#include <algorithm>
#include <optional>
#include <span>

#include "base/error.h"
#include "intake/step/hasar_kisimlari.h"
#include "intake/step/parametre.h"

namespace morvel::step {

std::array<double, 3>* VarlikTablosu::Hatirlanan::degerler_yeri() {
  std::array<double, 3>* yer = degerler.load(std::memory_order_acquire);
  if (yer) return yer;
  auto* yeni = new std::array<double, 3>[boy];
  if (degerler.compare_exchange_strong(yer, yeni, std::memory_order_acq_rel)) return yeni;
  delete[] yeni;
  return yer;
}

VarlikTablosu::VarlikTablosu(VarlikTablosu&&) noexcept = default;
VarlikTablosu& VarlikTablosu::operator=(VarlikTablosu&&) noexcept = default;
VarlikTablosu::~VarlikTablosu() = default;

bool VarlikTablosu::bicime_uyuyor(const Varlik& varlik) const {
  std::atomic<std::uint8_t>& bicim = hatirlanan_->bicimler[static_cast<std::size_t>(&varlik - varliklar_.data())];
  std::uint8_t bilinen = bicim.load(std::memory_order_relaxed);
  if (bilinen == 0) {
    bilinen = bicime_uyar(varlik) ? Hatirlanan::UYAR : Hatirlanan::UYMAZ;
    bicim.store(bilinen, std::memory_order_relaxed);
  }
  return bilinen == Hatirlanan::UYAR;
}

namespace {

std::optional<std::array<double, 3>> sade_degerler(const std::optional<SadeNokta>& sade) {
  if (!sade) return std::nullopt;
  std::array<double, 3> degerler{};
  for (std::size_t i = 0; i < sade->adet; ++i) {
    const std::string_view yazilan = sade->sayilar[i];
    const std::optional<double> deger = sayi_oku(yazilan.data(), yazilan.data() + yazilan.size());
    if (!deger) return std::nullopt;  // The reader that reads it in full meets what went wrong.
    degerler[i] = *deger;
  }
  return degerler;
}

/// The references of this many records are made known to the readers at once.
constexpr std::size_t YAYIN_ADIMI = 64;
/// The references are kept in pieces of this many, or of a record's own where it has more.
constexpr std::size_t REF_PARCASI = 4096;

bool nokta_mi(const Varlik& varlik) { return varlik.tip == "CARTESIAN_POINT" || varlik.tip == "DIRECTION"; }

}  // namespace

std::optional<std::array<double, 3>> VarlikTablosu::sade_nokta_degerleri(const Varlik& varlik) const {
  Hatirlanan& hatirlanan = *hatirlanan_;
  const auto sira = static_cast<std::size_t>(&varlik - varliklar_.data());
  std::atomic<Hatirlanan::Nokta>& durum = hatirlanan.noktalar[sira];
  Hatirlanan::Nokta bilinen = durum.load(std::memory_order_acquire);
  if (bilinen == Hatirlanan::yazildi) return hatirlanan.degerler.load(std::memory_order_acquire)[sira];
  if (bilinen == Hatirlanan::sade_degil) return std::nullopt;
  const std::optional<SadeNokta> sade = sade_nokta(varlik.param);
  // Two threads that read one form at once both write what it tells.
  hatirlanan.sade_kodlari[sira].store(SadeBilgileri::kodla(sade), std::memory_order_relaxed);
  std::optional<std::array<double, 3>> degerler = sade_degerler(sade);
  if (bilinen == Hatirlanan::bilinmiyor &&
      durum.compare_exchange_strong(bilinen, Hatirlanan::yaziliyor, std::memory_order_acquire)) {
    if (degerler) hatirlanan.degerler_yeri()[sira] = *degerler;
    durum.store(degerler ? Hatirlanan::yazildi : Hatirlanan::sade_degil, std::memory_order_release);
  }
  return degerler;
}

std::uint8_t VarlikTablosu::sade_kodu(const Varlik& varlik) const {
  std::atomic<std::uint8_t>& kod = hatirlanan_->sade_kodlari[static_cast<std::size_t>(&varlik - varliklar_.data())];
  std::uint8_t bilinen = kod.load(std::memory_order_relaxed);
  if (bilinen == 0) {
    bilinen = SadeBilgileri::kodla(sade_nokta(varlik.param));
    kod.store(bilinen, std::memory_order_relaxed);
  }
  return bilinen;
}

std::optional<std::span<const VarlikNo>> VarlikTablosu::bulunan_refler(const Varlik& varlik) const {
  const Hatirlanan& hatirlanan = *hatirlanan_;
  const auto sira = static_cast<std::size_t>(&varlik - varliklar_.data());
  if (sira >= hatirlanan.refli.load(std::memory_order_acquire)) return std::nullopt;
  return std::span<const VarlikNo>(hatirlanan.refler[sira].bas, hatirlanan.refler[sira].adet);
}

void VarlikTablosu::okunacaklari_bul(const std::atomic<bool>& dur) const {
  Hatirlanan& hatirlanan = *hatirlanan_;
  if (hatirlanan.refler_bulunuyor.exchange(true)) return;
  hatirlanan.refler = std::make_unique_for_overwrite<Hatirlanan::Refler[]>(varliklar_.size());
  std::span<VarlikNo> yer;  // What is left of the last piece.
  for (std::size_t sira = 0; sira < varliklar_.size(); ++sira) {
    if (dur.load(std::memory_order_relaxed)) return;
    const Varlik& varlik = varliklar_[sira];
    // A point written plainly holds no reference: nothing but its name and its numbers.
    bool sade = false;
    if (nokta_mi(varlik)) {
      sade = sade_nokta_degerleri(varlik).has_value();
    } else {
      bicime_uyuyor(varlik);
    }
    const std::size_t adet = sade ? 0 : refleri_al(varlik.param, yer);
    if (adet > yer.size()) {
      const std::size_t boy = std::max(REF_PARCASI, adet);
      hatirlanan.ref_parcalari.push_back(std::make_unique_for_overwrite<VarlikNo[]>(boy));
      yer = {hatirlanan.ref_parcalari.back().get(), boy};
      refleri_al(varlik.param, yer);
    }
    hatirlanan.refler[sira] = {yer.data(), adet};
    yer = yer.subspan(adet);
    // Told in steps, so that the reader who asks does not fetch the count anew from this thread's core each time.
    if ((sira + 1) % YAYIN_ADIMI == 0 || sira + 1 == varliklar_.size())
      hatirlanan.refli.store(sira + 1, std::memory_order_release);
  }
}

}  // namespace morvel::step
