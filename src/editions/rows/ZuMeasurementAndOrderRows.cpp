/*
 * Fills only the record rows of a new edition value, keyed by cell type number, so that a list
 * asking for type 50 gets the order row.
 */
#include "editions/rows/ZuMeasurementAndOrderRows.h"

#include "editions/rows/ZuBelrikMeasurementMomentTableViewCell.h"
#include "editions/rows/ZuBelrikMeasurementPointTableViewCell.h"
#include "editions/rows/ZuDunmarOrderTableViewCell.h"

ZuEdition ZuMeasurementAndOrderRows::rows() {
  ZuEdition rows;
  rows.recordRows[50] = ZuEdition::row<ZuDunmarOrderTableViewCell>();
  rows.recordRows[60] = ZuEdition::row<ZuBelrikMeasurementMomentTableViewCell>();
  rows.recordRows[61] = ZuEdition::row<ZuBelrikMeasurementPointTableViewCell>();
  return rows;
}
