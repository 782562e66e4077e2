#pragma once

#include "ui/RecordListModel.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The genre menu's entries: "All" first, then each of the library's genres once, in their order;
// role "name" is both the entry's text and the value it filters by.
class GenreListModel : public RecordListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    explicit GenreListModel(std::function<const QStringList &()> genres, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void refresh();

private:
    std::function<const QStringList &()> m_genres;
    QStringList m_shownGenres;
};
