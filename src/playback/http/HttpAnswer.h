#pragma once

#include <string>
#include <utility>
#include <vector>

// What a request gets back: a status, header fields, and a body from memory or from an open file.
struct HttpAnswer
{
    int status = 200;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string text;
    // Refusals end the connection: only a client the handler trusts keeps one open.
    bool closesConnection = false;

    HttpAnswer() = default;
    HttpAnswer(int status, std::string text) : status(status), text(std::move(text)) {}
    HttpAnswer(HttpAnswer &&other) noexcept;
    HttpAnswer &operator=(HttpAnswer &&other) noexcept;
    HttpAnswer(const HttpAnswer &) = delete;
    HttpAnswer &operator=(const HttpAnswer &) = delete;
    ~HttpAnswer();

    // The body becomes `length` bytes of the file from `offset`; the answer owns `fileDescriptor`.
    void setFileBody(int fileDescriptor, unsigned long long offset, unsigned long long length);
    bool hasFileBody() const { return m_file >= 0; }
    int fileDescriptor() const { return m_file; }
    unsigned long long fileOffset() const { return m_offset; }
    unsigned long long bodyLength() const { return hasFileBody() ? m_length : text.size(); }
    void addField(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }

private:
    int m_file = -1;
    unsigned long long m_offset = 0;
    unsigned long long m_length = 0;
};
