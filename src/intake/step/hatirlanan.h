// What the readers of an entity table ask of its records, kept with the table. Internal to the STEP reader.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "intake/step/varliklar.h"

namespace morvel::step {

/// By the records' positions in the table. A form is 0 where not yet worked out; two threads that ask of one record at
/// once both work it out and write the same. The coordinates of a point are written by the thread that first claims
/// its place, and read by another once they are marked written; one that finds the place claimed works them out for
/// itself. The references are found by one thread, in file order, and those of the first `refli` records are there.
struct VarlikTablosu::Hatirlanan {
  static constexpr std::uint8_t UYAR = 1;
  static constexpr std::uint8_t UYMAZ = 2;
  enum Nokta : std::uint8_t { bilinmiyor, yaziliyor, yazildi, sade_degil };

  explicit Hatirlanan(std::size_t adet)
      : boy(adet),
        bicimler(std::make_unique<std::atomic<std::uint8_t>[]>(adet)),
        noktalar(std::make_unique<std::atomic<Nokta>[]>(adet)),
        sade_kodlari(std::make_unique<std::atomic<std::uint8_t>[]>(adet)) {}
  Hatirlanan(const Hatirlanan&) = delete;
  Hatirlanan& operator=(const Hatirlanan&) = delete;
  ~Hatirlanan() { delete[] degerler.load(std::memory_order_relaxed); }

  /// The coordinates are made room for when the first point is written, as most readers of a table read none.
  std::array<double, 3>* degerler_yeri();

  std::size_t boy;
  std::unique_ptr<std::atomic<std::uint8_t>[]> bicimler;
  std::unique_ptr<std::atomic<Nokta>[]> noktalar;
  std::unique_ptr<std::atomic<std::uint8_t>[]> sade_kodlari;  // 0 where not yet worked out.
  std::atomic<std::array<double, 3>*> degerler = nullptr;

  std::atomic<bool> refler_bulunuyor = false;
  struct Refler {
    const VarlikNo* bas;
    std::size_t adet;
  };
  std::unique_ptr<Refler[]> refler;
  std::atomic<std::size_t> refli = 0;
  std::vector<std::unique_ptr<VarlikNo[]>> ref_parcalari;  // Where `refler` points; the finder's alone.
};

}  // namespace morvel::step
