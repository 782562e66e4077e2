/*
 * Lists "All" followed by the genres a callback returns, one text per row. Views read the copy in
 * `m_entries`, which is replaced inside a model reset by `refresh`.
 */
#include "providers/GenreListModel.h"

namespace {
constexpr int kNameRole = Qt::UserRole + 1;
}

GenreListModel::GenreListModel(std::function<const QStringList &()> genres, QObject *parent)
    : RecordListModel(parent), m_genres(std::move(genres))
{
    // Calls the callback at once, so what it reads must exist by now.
    refresh();
}

void GenreListModel::refresh()
{
    QStringList entries = QStringList{QStringLiteral("All")} + m_genres();
    // An unchanged list causes no reset, which would cost views their scroll position and
    // selection.
    if (entries == m_entries)
        return;
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int GenreListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant GenreListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return role == kNameRole || role == Qt::DisplayRole ? QVariant(m_entries[index.row()]) : QVariant();
}

QHash<int, QByteArray> GenreListModel::roleNames() const
{
    return {{kNameRole, "name"}};
}
