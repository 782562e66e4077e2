#pragma once

#include "library/LibraryProvider.h"

#include <QSignalSpy>

#include <algorithm>

// The builds a library begins, as its signal reports them.
class BuildStarts
{
public:
    explicit BuildStarts(const LibraryProvider &library) : m_spy(&library, &LibraryProvider::buildStarted) {}
    int all() const { return int(m_spy.count()); }
    int changedOnly() const
    {
        return int(std::count_if(m_spy.cbegin(), m_spy.cend(), [](const QList<QVariant> &build) { return build.first().toBool(); }));
    }

private:
    QSignalSpy m_spy;
};
