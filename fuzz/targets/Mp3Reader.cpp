// The MP3 reader on any file: it must find what it can, never read past the end and never hang.

#include "FuzzTargets.h"
#include "ScratchFile.h"
#include "media/Brano.h"

namespace fuzz {

int Mp3Reader(const uint8_t* data, size_t size) {
    media::Brano brano;
    brano.setNomeFile(WriteScratchFile(data, size, QStringLiteral(".mp3")));
    // The texts are what the card shows: touching them all makes every conversion run.
    const QString all = brano.Titolo() + brano.Autore() + brano.Album() + brano.Anno() + brano.Commenti() +
                        brano.Traccia() + brano.VersionID() + brano.LayerDescription() + brano.BitRate() +
                        brano.SampleRate() + brano.ChannelMode() + brano.Emphasis() + brano.Durata() +
                        brano.VBR() + brano.CRC();
    FUZZ_CHECK(brano.Titolo().size() <= 4096 && all.size() < 100000);
    return 0;
}

}  // namespace fuzz
