/*
 * Gathers the app's editions, each made by a call into its own module, into one vector in a fixed
 * order. Nothing is cached here: every call runs the factories again and hands the caller a list
 * of its own.
 */
#include "app/root/ZuAppEditions.h"

#include "editions/calvio/menu/KemCalvioEdition.h"
#include "editions/gorlo/ZuGorloEdition.h"
#include "editions/inspections/ZuInspectionsEditions.h"
#include "editions/nebri/ZuNebriEdition.h"
#include "editions/ostra/KemOstraEdition.h"
#include "editions/ovu/KemOvuEdition.h"
#include "editions/prasko/ZuPraskoEdition.h"
#include "editions/rally/ZuRallyEdition.h"
#include "editions/rows/ZuMeasurementAndOrderRows.h"
#include "editions/timebooking/KemTimeBookingEditions.h"
#include "editions/training/KemTrainingEditions.h"
#include "editions/vamo/ZuVamoEdition.h"
#include "editions/workforce/screens/KemWorkforceEdition.h"

std::vector<ZuEdition> ZuAppEditions::all() {
  // The braced list runs its entries from left to right and copies them into the vector, so
  // ZuEdition has to stay copyable. The order written here is the order callers iterate in.
  return {KemCalvioEdition::edition(),      KemTimeBookingEditions::pendra(), KemTimeBookingEditions::astrel(),
          KemTrainingEditions::solvik(),    KemTrainingEditions::brisko(),    KemWorkforceEdition::edition(),
          KemTimeBookingEditions::quenta(), KemOvuEdition::edition(),         ZuInspectionsEditions::welmar(),
          ZuInspectionsEditions::merivo(),  ZuGorloEdition::edition(),        ZuRallyEdition::edition(),
          KemOstraEdition::edition(),       ZuVamoEdition::edition(),         ZuPraskoEdition::edition(),
          ZuNebriEdition::edition(),        ZuMeasurementAndOrderRows::rows()};
}
