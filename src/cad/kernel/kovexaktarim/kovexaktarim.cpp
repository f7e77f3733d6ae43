// The lock over the kernel's file translators, their one-time set-up and their settings.
#include "cad/kernel/kovexaktarim/kovexaktarim.h"

#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Controller.hxx>

namespace morvel::kovexaktarim {
namespace {

std::mutex& hazir_kilit() {
  static std::mutex kilit;
  static std::once_flag kuruldu;
  std::call_once(kuruldu, [] {
    Message::DefaultMessenger()->ChangePrinters().Clear();
    // No setting exists before this.
    STEPCAFControl_Controller::Init();
  });
  return kilit;
}

}  // namespace

AktarimKilidi::AktarimKilidi() : kilit_(hazir_kilit()) {}

GeciciAyar::GeciciAyar(const char* ad, int deger) : ad_(ad), onceki_(Interface_Static::CVal(ad)) {
  Interface_Static::SetIVal(ad, deger);
}

GeciciAyar::GeciciAyar(const char* ad, const char* deger) : ad_(ad), onceki_(Interface_Static::CVal(ad)) {
  Interface_Static::SetCVal(ad, deger);
}

GeciciAyar::~GeciciAyar() { Interface_Static::SetCVal(ad_, onceki_.c_str()); }

}  // namespace morvel::kovexaktarim
