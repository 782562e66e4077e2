/*
 * Keeps the open file behind an answer's body owned by exactly one HttpAnswer. A descriptor of -1
 * means that there is no file, so moves leave -1 behind and the destructor closes nothing for a
 * moved-from answer.
 */
#include "playback/http/HttpAnswer.h"

#include <unistd.h>

HttpAnswer::HttpAnswer(HttpAnswer &&other) noexcept
    : status(other.status), fields(std::move(other.fields)), text(std::move(other.text)),
      closesConnection(other.closesConnection), m_file(std::exchange(other.m_file, -1)), m_offset(other.m_offset),
      m_length(other.m_length)
{
}

HttpAnswer &HttpAnswer::operator=(HttpAnswer &&other) noexcept
{
    // Moving an answer onto itself would otherwise close the descriptor it is about to keep.
    if (this != &other) {
        if (m_file >= 0)
            ::close(m_file);
        status = other.status;
        fields = std::move(other.fields);
        text = std::move(other.text);
        closesConnection = other.closesConnection;
        m_file = std::exchange(other.m_file, -1);
        m_offset = other.m_offset;
        m_length = other.m_length;
    }
    return *this;
}

HttpAnswer::~HttpAnswer()
{
    if (m_file >= 0)
        ::close(m_file);
}

void HttpAnswer::setFileBody(int fileDescriptor, unsigned long long offset, unsigned long long length)
{
    // A second call replaces the first file, which must be closed or its descriptor would leak.
    if (m_file >= 0)
        ::close(m_file);
    m_file = fileDescriptor;
    m_offset = offset;
    m_length = length;
}
