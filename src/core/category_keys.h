#pragma once

#include "core/places.h"
#include "platform/statement_errors.h"

#include <QString>

// The stem of a category's program keys: its name with every space (U+0020) removed.
QString MakeCategoryKey(const QString& name);

// Keys of the "Catagories" section for category number n (1 to 10).
QString categoryNameKey(int number);
QString categoryIconKey(int number);

// What the store holds for category number n. A read that fails is trapped in `step` and leaves
// its field empty, so that a list of categories keeps one entry per number.
struct StoredCategory {
    QString name;
    QString iconPath;
};
StoredCategory readStoredCategory(int number, platform::StatementErrors& step);

// Moves the occupied places of the category named OldCategoryName to the key stem of
// NewCategoryName (both shared variables become the keys). Places merge into what the new stem
// holds; an old stem that addresses the same entries as the new one leaves everything in place.
// The move is all or nothing: a store failure leaves every place where it was and is thrown to
// the caller as platform::StoreError.
void MoveCategorySlots();
