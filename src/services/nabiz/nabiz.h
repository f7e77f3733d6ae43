// The usage pulse: once per interval it tells the front end's sender that the program is open and was just used.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace morvel::nabiz {

/// The default interval in seconds.
inline constexpr int ARALIK = 300;

/// Times are seconds of `clock::monotonic_seconds`, and now when left out.
class Nabiz {
 public:
  /// `gonder` says whether the pulse was delivered; `acik`, when given, whether one may be sent at all. Both may throw.
  /// They run on the pulse thread, where a round under way can outlast this object, so they must own what they use.
  explicit Nabiz(std::function<bool()> gonder, int aralik = ARALIK, std::function<bool()> acik = {});
  Nabiz(const Nabiz&) = delete;
  Nabiz& operator=(const Nabiz&) = delete;

  /// Notes that the user did something. Cheap enough for every mouse movement.
  void etkin(std::optional<double> simdi = std::nullopt);

  /// One round: sends a pulse if the last activity is at most one interval old. True when it was delivered.
  bool adim(std::optional<double> simdi = std::nullopt) const;

  /// Starts, once, a thread that runs a round after every interval. It never holds up the program's exit.
  void baslat();

 private:
  struct Durum;
  std::shared_ptr<Durum> durum_;
  bool basladi_ = false;
};

}  // namespace morvel::nabiz
