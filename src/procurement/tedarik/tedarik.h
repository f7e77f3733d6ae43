// Procurement: from what a project needs, through requests for quotation, to orders and their deliveries.
//
// Every step matches lines by their key, `anahtar`, alone. What the user typed arrives as JSON or as a Cell and is
// checked here; a refusal is an InvalidValue and writes nothing. The stores are not cached: each change holds its
// store's lock from the read to the write, so threads and programs may change them at once. Dates are ISO texts, empty
// for none. Nothing reaches a network.
#pragma once

#include "procurement/tedarik/belgeler.h"
#include "procurement/tedarik/degerler.h"
#include "procurement/tedarik/hazirlik.h"
#include "procurement/tedarik/ihtiyac.h"
#include "procurement/tedarik/karsilastirma.h"
#include "procurement/tedarik/siparis.h"
#include "procurement/tedarik/talep.h"
#include "procurement/tedarik/tedarikci.h"
