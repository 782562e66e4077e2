/*
 * Reads the tags, duration and cover picture of one audio file through TagLib. read() opens the
 * file with a parser chosen by open(), takes the text fields from TagLib's format-neutral property
 * map, then lets embeddedPicture() pick the picture code for the concrete file type. Absent fields
 * stay unset; a file that cannot be parsed ends in a TagReadError.
 */
#include "library/MetadataReader.h"

#include <QFile>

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

namespace {

QString toQString(const TagLib::String &text)
{
    // The explicit size keeps a null character inside the text from ending it early.
    return QString::fromWCharArray(text.toCWString(), static_cast<qsizetype>(text.size()));
}

QByteArray toBytes(const TagLib::ByteVector &bytes)
{
    // This constructor copies the bytes, so a picture outlives the TagLib file it came from.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<QString> firstValue(const TagLib::PropertyMap &properties, const char *key)
{
    const auto found = properties.find(key);
    // A missing key and a key without values both give none. A value that is present but empty is
    // returned as an empty string.
    if (found == properties.end() || found->second.isEmpty())
        return std::nullopt;
    return toQString(found->second.front());
}

std::optional<QStringList> allValues(const TagLib::PropertyMap &properties, const char *key)
{
    const auto found = properties.find(key);
    // Unlike firstValue(), a key that is present with no values gives an empty list here, not
    // none.
    if (found == properties.end())
        return std::nullopt;
    QStringList values;
    values.reserve(static_cast<qsizetype>(found->second.size()));
    for (const auto &value : found->second)
        values.append(toQString(value));
    return values;
}

// Each tag format marks pictures its own way; all of them know a front cover, except MP4, whose
// "covr" items carry no picture type.
template <typename Pictures, typename IsFront, typename Data>
QByteArray frontOrFirst(const Pictures &pictures, IsFront isFront, Data data)
{
    // The whole list is searched for a front cover before the first picture is used as a
    // substitute: a back cover followed by a front cover gives the front cover, a back cover alone
    // gives the back cover.
    for (const auto &picture : pictures)
        if (isFront(picture))
            return data(picture);
    return pictures.isEmpty() ? QByteArray() : data(pictures.front());
}

QByteArray id3v2Picture(TagLib::ID3v2::Tag *tag)
{
    if (!tag)
        return {};
    const auto &frames = tag->frameList("APIC");
    const auto apic = [](const TagLib::ID3v2::Frame *frame) {
        return static_cast<const TagLib::ID3v2::AttachedPictureFrame *>(frame);
    };
    return frontOrFirst(
        frames, [&](const auto *frame) { return apic(frame)->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover; },
        [&](const auto *frame) { return toBytes(apic(frame)->picture()); });
}

QByteArray flacPicture(const TagLib::List<TagLib::FLAC::Picture *> &pictures)
{
    return frontOrFirst(
        pictures, [](const auto *picture) { return picture->type() == TagLib::FLAC::Picture::FrontCover; },
        [](const auto *picture) { return toBytes(picture->data()); });
}

QByteArray mp4Picture(TagLib::MP4::File &file)
{
    if (!file.tag())
        return {};
    // Without a "covr" item the list comes out empty, which gives an empty picture. With several,
    // the first is taken, as nothing marks one as the front.
    const auto covers = file.tag()->item("covr").toCoverArtList();
    return covers.isEmpty() ? QByteArray() : toBytes(covers.front().data());
}

QByteArray asfPicture(TagLib::ASF::File &file)
{
    if (!file.tag())
        return {};
    const auto attributes = file.tag()->attribute("WM/Picture");
    return frontOrFirst(
        attributes, [](const auto &attribute) { return attribute.toPicture().type() == TagLib::ASF::Picture::FrontCover; },
        [](const auto &attribute) { return toBytes(attribute.toPicture().picture()); });
}

QByteArray embeddedPicture(TagLib::File *file)
{
    // The property map carries no pictures, so the concrete file type must be found. hasID3v2Tag()
    // asks whether the file really holds such a tag, as a tag object alone does not prove that.
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        return mpeg->hasID3v2Tag() ? id3v2Picture(mpeg->ID3v2Tag()) : QByteArray();
    if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file))
        return flacPicture(flac->pictureList());
    if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file))
        return mp4Picture(*mp4);
    if (auto *asf = dynamic_cast<TagLib::ASF::File *>(file))
        return asfPicture(*asf);
    if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        return wav->hasID3v2Tag() ? id3v2Picture(wav->ID3v2Tag()) : QByteArray();
    if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        return aiff->hasID3v2Tag() ? id3v2Picture(aiff->tag()) : QByteArray();
    // Ogg Vorbis, Opus and Ogg FLAC keep METADATA_BLOCK_PICTURE in their Xiph comment.
    if (auto *xiph = dynamic_cast<TagLib::Ogg::XiphComment *>(file->tag()))
        return flacPicture(xiph->pictureList());
    return {};
}

// TagLib's file-type table has no ".aac"; ADTS streams parse as MPEG audio, whose ID3v2 tags they
// carry too.
TagLib::FileRef open(const QString &path)
{
    const QByteArray encodedPath = QFile::encodeName(path);
    // FileRef takes ownership of the file object passed to it, so nothing here deletes it.
    if (path.endsWith(QLatin1String(".aac"), Qt::CaseInsensitive))
        return TagLib::FileRef(new TagLib::MPEG::File(encodedPath.constData(), true, TagLib::AudioProperties::Average));
    return TagLib::FileRef(encodedPath.constData(), true, TagLib::AudioProperties::Average);
}

} // namespace

MediaTags TagLibMetadataReader::read(const QString &path) const
{
    const TagLib::FileRef ref = open(path);
    // isNull() is also true when a parser was chosen but found the file invalid. The length test
    // turns away empty files, for which there is nothing to read.
    if (ref.isNull() || ref.file()->length() == 0)
        throw TagReadError("Unsupported or unreadable audio file: " + path.toStdString());

    // Owned by `ref`, which must stay alive until the last use of this pointer below.
    TagLib::File *file = ref.file();
    const TagLib::PropertyMap properties = file->properties();
    MediaTags tags;
    tags.title = firstValue(properties, "TITLE");
    tags.artists = allValues(properties, "ARTIST");
    tags.album = firstValue(properties, "ALBUM");
    tags.albumArtist = firstValue(properties, "ALBUMARTIST");
    tags.genre = firstValue(properties, "GENRE");
    // TagLib reports 0 when the container tells no length (ADTS, for one): that is no duration.
    if (const auto *audio = file->audioProperties(); audio && audio->lengthInMilliseconds() > 0)
        tags.durationMs = audio->lengthInMilliseconds();
    // An empty array means that no picture was found; it is not an error.
    tags.picture = embeddedPicture(file);
    return tags;
}
