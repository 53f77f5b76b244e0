#pragma once

#include "core/places.h"
#include "platform/statement_errors.h"

namespace platform {
class ComboBox;
}

#include <QString>

// The stem of a category's program keys: its name with every space (U+0020) removed.
QString MakeCategoryKey(const QString& name);

// Whether two category names address the same program keys, compared as the store compares keys
// (spaces dropped, letter case folded).
bool sameCategoryKey(const QString& name, const QString& other);

// Keys of the "Catagories" section for category number n (1 to 10).
QString categoryNameKey(int number);
QString categoryIconKey(int number);

// The stored name and icon path of category number n (1 to 10); empty when none is stored. Throws
// platform::StoreError when the store cannot be read.
QString readCategoryName(int number);
QString readCategoryIcon(int number);

// What the store holds for category number n. A read that fails is trapped in `step` and leaves
// its field empty, so that a list of categories keeps one entry per number.
struct StoredCategory {
    QString name;
    QString iconPath;
};
StoredCategory readStoredCategory(int number, platform::StatementErrors& step);

// Stores the name and icon path of category number n. Throws platform::StoreError when the store
// cannot be written. Joins a transaction the caller holds.
void writeStoredCategory(int number, const StoredCategory& category);

// Adds category number n to `list` as an entry that stands for n, when it has a name. A read that
// fails is trapped in `step` and adds nothing.
void listStoredCategory(platform::ComboBox& list, int number, platform::StatementErrors& step);

// Removes the name and icon keys of category number n, leaving its place free; keys already
// missing are no failure. Throws platform::StoreError when the store cannot be written. Joins a
// transaction the caller holds.
void eraseStoredCategory(int number);

// Moves the occupied places of the category named OldCategoryName to the key stem of
// NewCategoryName (both shared variables become the keys). Places merge into what the new stem
// holds; an old stem that addresses the same entries as the new one leaves everything in place.
// The move is all or nothing: a store failure leaves every place where it was and is thrown to
// the caller as platform::StoreError.
void MoveCategorySlots();
