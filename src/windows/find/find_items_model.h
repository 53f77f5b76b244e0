#pragma once

#include "core/program_search.h"

#include <QAbstractListModel>
#include <functional>

// A window's shown lines of found items as a list model; the view asks only for the rows it draws.
// The window gives its lines (lineCount(), line(row)) and what each role shows of a line.
template <class Window>
class FindItemsModel : public QAbstractListModel {
public:
    using RoleData = QVariant (*)(const FindItem& line, int role);

    FindItemsModel(Window& window, RoleData roleData)
        : QAbstractListModel(&window), window_(window), roleData_(roleData)
    {
    }

    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : window_.lineCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= window_.lineCount()) return {};
        return roleData_(window_.line(index.row()), role);
    }

private:
    Window& window_;
    RoleData roleData_;
};
