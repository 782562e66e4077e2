#include "ui/GenreListModel.h"

#include <algorithm>

namespace {
constexpr int kNameRole = Qt::UserRole + 1;
}

GenreListModel::GenreListModel(std::function<const QStringList &()> genres, QObject *parent)
    : RecordListModel(parent), m_genres(std::move(genres))
{
    refresh();
}

void GenreListModel::refresh()
{
    // Between a build's rebuild of the lists and its count of the genres, the library holds a
    // genre once per song (sorted, so copies are neighbours): the menu shows each once.
    QStringList genres = m_genres();
    genres.erase(std::unique(genres.begin(), genres.end()), genres.end());
    if (genres == m_shownGenres) // at once when the library still holds the list shown
        return;
    const bool countChanges = genres.size() != m_shownGenres.size();
    beginResetModel();
    m_shownGenres = std::move(genres);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int GenreListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shownGenres.size()) + 1;
}

QVariant GenreListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != kNameRole && role != Qt::DisplayRole)
        return {};
    return index.row() == 0 ? QStringLiteral("All") : m_shownGenres[index.row() - 1];
}

QHash<int, QByteArray> GenreListModel::roleNames() const
{
    return {{kNameRole, "name"}};
}
