/*
 * Copies a tree of values into a request message, three levels deep: values, their rows and the
 * rows' cells. carriesSomething filters the values and the cells, while rows pass on their code
 * alone.
 */
#include "records/internal/ZuRecordWireValues.h"

#include "api/requests/FolderDocumentObjectControl_SetMessage.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

bool ZuRecordWireValues::carriesSomething(const ZuFolderDocumentObjectPropertyValue& value) {
  const auto& text = value.documentPropertyValue();
  return (text && !text->empty()) || !value.documentPropertyValues().empty();
}

void ZuRecordWireValues::appendRecordValues(const DocumentGenericDocumentPropertyValueClassList& list,
                                            const Values& values) {
  for (const auto& value : values) {
    if (!value || !carriesSomething(*value)) continue;
    auto item = list.append();
    item.setDocumentPropertyCode(value->documentPropertyCode());
    item.setDocumentPropertyValue(value->documentPropertyValue());
    if (value->documentPropertyValues().empty()) continue;
    auto rows = item.DocumentPropertyValues();
    for (const auto& row : value->documentPropertyValues()) {
      // Rows are not put to carriesSomething: a row whose cells are all blank is still sent, with
      // its code.
      if (!row) continue;
      auto wireRow = rows.append();
      wireRow.setDocumentPropertyCode(row->documentPropertyCode());
      std::optional<DocumentGenericDocumentPropertyValueClassList> cells;
      for (const auto& cell : row->documentPropertyValues()) {
        if (!cell || !carriesSomething(*cell)) continue;
        // The cell list is fetched at the first cell worth sending, so a row without one never
        // asks for it.
        if (!cells) cells = wireRow.DocumentPropertyValues();
        auto wireCell = cells->append();
        wireCell.setDocumentPropertyCode(cell->documentPropertyCode());
        wireCell.setDocumentPropertyValue(cell->documentPropertyValue());
      }
    }
  }
}
