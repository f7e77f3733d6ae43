// Access to the kernel's file translators, whose parsers and settings are shared by the whole process.
#pragma once

#include <mutex>
#include <string>

namespace morvel::kovexaktarim {

/// Hold this over every read and write of a STEP or IGES file. The first one sets the translators up, and stops the
/// kernel from printing to standard output.
class AktarimKilidi {
 public:
  AktarimKilidi();

 private:
  std::lock_guard<std::mutex> kilit_;
};

/// Changes one of the translators' settings while it lives. It must not outlive the AktarimKilidi.
class GeciciAyar {
 public:
  GeciciAyar(const char* ad, int deger);
  GeciciAyar(const char* ad, const char* deger);
  ~GeciciAyar();
  GeciciAyar(const GeciciAyar&) = delete;
  GeciciAyar& operator=(const GeciciAyar&) = delete;

 private:
  const char* ad_;
  std::string onceki_;
};

}  // namespace morvel::kovexaktarim
