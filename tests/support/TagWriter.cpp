/*
 * Builds a TagLib property map from the fields a test sets, applies it to an existing audio file,
 * adds the pictures in the form that file's format uses, and saves once at the end. Text goes
 * through TagLib's format-neutral properties, while pictures need a branch per file class because
 * each tag format has its own picture type. Every picture is labelled PNG, so the data handed in
 * has to be PNG, as coverPicture() makes it.
 */
#include "support/TagWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <taglib/aifffile.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace TagWriter {

namespace {
TagLib::String toTagString(const QString &text)
{
    // toStdString() yields UTF-8, and TagLib would read the bytes as Latin-1 without the second
    // argument.
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

TagLib::ByteVector toBytes(const QByteArray &bytes)
{
    // The explicit size keeps the zero bytes that PNG data contains from ending the copy early.
    return TagLib::ByteVector(bytes.constData(), static_cast<unsigned>(bytes.size()));
}

void addId3v2Pictures(TagLib::ID3v2::Tag *tag, const QList<Picture> &pictures)
{
    for (const Picture &picture : pictures) {
        // Not deleted here: addFrame() hands the frame to the tag, which owns it from then on.
        auto *frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setMimeType("image/png");
        frame->setType(picture.frontCover ? TagLib::ID3v2::AttachedPictureFrame::FrontCover
                                          : TagLib::ID3v2::AttachedPictureFrame::BackCover);
        frame->setPicture(toBytes(picture.data));
        tag->addFrame(frame);
    }
}

TagLib::FLAC::Picture *flacPicture(const Picture &picture)
{
    // The caller passes the block on to a FLAC file or a Xiph comment, and either one takes
    // ownership.
    auto *block = new TagLib::FLAC::Picture;
    block->setMimeType("image/png");
    block->setType(picture.frontCover ? TagLib::FLAC::Picture::FrontCover : TagLib::FLAC::Picture::BackCover);
    block->setData(toBytes(picture.data));
    return block;
}

void addPictures(TagLib::File *file, const QList<Picture> &pictures)
{
    // For MP4 an empty list would otherwise replace the covers the file already has.
    if (pictures.isEmpty())
        return;
    // The last branch looks at the tag instead of the file class, so one test covers the Ogg
    // formats. A file that matches no branch gets no pictures and reports no error.
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        addId3v2Pictures(mpeg->ID3v2Tag(true), pictures);
    else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        addId3v2Pictures(wav->ID3v2Tag(), pictures);
    else if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        addId3v2Pictures(aiff->tag(), pictures);
    else if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file))
        for (const Picture &picture : pictures)
            flac->addPicture(flacPicture(picture));
    else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file)) {
        // MP4 covers carry no front or back type, so frontCover has no effect here and only the
        // order is kept.
        TagLib::MP4::CoverArtList covers;
        for (const Picture &picture : pictures)
            covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::PNG, toBytes(picture.data)));
        mp4->tag()->setItem("covr", covers);
    } else if (auto *asf = dynamic_cast<TagLib::ASF::File *>(file)) {
        for (const Picture &picture : pictures) {
            TagLib::ASF::Picture asfPicture;
            asfPicture.setMimeType("image/png");
            asfPicture.setType(picture.frontCover ? TagLib::ASF::Picture::FrontCover : TagLib::ASF::Picture::BackCover);
            asfPicture.setPicture(toBytes(picture.data));
            // addAttribute() appends, so two pictures become two attributes of the same name.
            asf->tag()->addAttribute("WM/Picture", TagLib::ASF::Attribute(asfPicture));
        }
    } else if (auto *xiph = dynamic_cast<TagLib::Ogg::XiphComment *>(file->tag())) {
        for (const Picture &picture : pictures)
            xiph->addPicture(flacPicture(picture));
    }
}
}

bool write(const QString &path, const Tags &tags)
{
    const QByteArray encodedPath = QFile::encodeName(path);
    // TagLib opens ADTS ".aac" streams only as MPEG audio.
    TagLib::FileRef ref = path.endsWith(QLatin1String(".aac"), Qt::CaseInsensitive)
                              ? TagLib::FileRef(new TagLib::MPEG::File(encodedPath.constData()))
                              : TagLib::FileRef(encodedPath.constData());
    // isNull() is also true for a file object that exists but is not valid, which is how an
    // unreadable .aac file ends here.
    if (ref.isNull())
        return false;
    TagLib::PropertyMap properties;
    if (tags.title)
        properties.replace("TITLE", toTagString(*tags.title));
    // The names stay separate values under one key, so "A" and "B" are two artists and not one
    // joined string.
    if (!tags.artists.isEmpty()) {
        TagLib::StringList artists;
        for (const QString &artist : tags.artists)
            artists.append(toTagString(artist));
        properties.replace("ARTIST", artists);
    }
    if (tags.album)
        properties.replace("ALBUM", toTagString(*tags.album));
    if (tags.albumArtist)
        properties.replace("ALBUMARTIST", toTagString(*tags.albumArtist));
    if (tags.genre)
        properties.replace("GENRE", toTagString(*tags.genre));
    ref.file()->setProperties(properties);
    addPictures(ref.file(), tags.pictures);
    return ref.file()->save();
}

} // namespace TagWriter

QByteArray TagWriter::coverPicture()
{
    // Drawn and encoded in memory, so a test needs no image file on disk.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}
