/*
 * Moves the caller's weak reference in, so building the screen adds no owner to the field.
 */
#include "documents/media/ZuDocumentMoodstocksScannerViewController.h"

#include <utility>

ZuDocumentMoodstocksScannerViewController::ZuDocumentMoodstocksScannerViewController(
    std::weak_ptr<UITextField> moodstockTextfield)
    : moodstockTextfield_(std::move(moodstockTextfield)) {}
