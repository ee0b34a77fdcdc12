// The Windows speech backend: SAPI speaks asynchronously on its own audio
// thread and reports each word through its word boundary events, which a
// short timer collects on the UI thread. Without a working audio output the
// voice speaks into memory instead, so the words and the end still come.
#include "platform/speech_backend.h"
#include "platform/speech_text.h"

#include <QLocale>
#include <QTimer>

#include <windows.h>

#include <objbase.h>
#include <sapi.h>

#include <string>

#ifndef SPFEI
#define SPFEI(SPEI_ord) ((1ull << (SPEI_ord)) | (1ull << SPEI_RESERVED1) | (1ull << SPEI_RESERVED2))
#endif

namespace platform {
namespace {

// How often SAPI's event queue is read: word events come within this of
// their sound.
constexpr int kTickMs = 10;

// Holds a COM interface and releases it.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr &) = delete;
    ComPtr &operator=(const ComPtr &) = delete;
    T *operator->() const { return p_; }
    T *get() const { return p_; }
    T **out()
    {
        reset();
        return &p_;
    }
    void reset()
    {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T *p_ = nullptr;
};

// COM on the calling thread for as long as the object lives. The UI thread
// normally has it already (Qt starts OLE there); then this only counts.
class ComScope {
public:
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope()
    {
        if (ok_)
            CoUninitialize();
    }
    ComScope(const ComScope &) = delete;
    ComScope &operator=(const ComScope &) = delete;

private:
    bool ok_;
};

// Releases what an event carries.
void clearEvent(SPEVENT &event)
{
    switch (event.elParamType) {
    case SPET_LPARAM_IS_POINTER:
    case SPET_LPARAM_IS_STRING:
        CoTaskMemFree(reinterpret_cast<void *>(event.lParam));
        break;
    case SPET_LPARAM_IS_TOKEN:
    case SPET_LPARAM_IS_OBJECT:
        if (auto *object = reinterpret_cast<IUnknown *>(event.lParam))
            object->Release();
        break;
    default:
        break;
    }
    event.lParam = 0;
}

// The installed voice for a language ("cmn" or a QLocale language name), by
// SAPI's Language attribute (the hexadecimal LCID).
bool findVoiceToken(const QString &language, ISpObjectToken **token)
{
    const QString localeName =
        language == QLatin1String("cmn") ? QStringLiteral("zh-CN") : QLocale(language).bcp47Name();
    const LCID lcid = LocaleNameToLCID(reinterpret_cast<const wchar_t *>(localeName.utf16()), 0);
    if (!lcid)
        return false;
    // The primary language alone (0x804 without the sort bits): a Taiwanese
    // or Hong Kong Chinese voice still reads Chinese better than English.
    const std::wstring wanted = L"Language=" + QString::number(lcid & 0xffff, 16).toStdWString();
    ComPtr<ISpObjectTokenCategory> category;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void **>(category.out()))))
        return false;
    if (FAILED(category->SetId(SPCAT_VOICES, FALSE)))
        return false;
    ComPtr<IEnumSpObjectTokens> tokens;
    if (FAILED(category->EnumTokens(wanted.c_str(), nullptr, tokens.out())) || !tokens)
        return false;
    return tokens->Next(1, token, nullptr) == S_OK;
}

class SapiVoice final : public SpeechBackend {
public:
    explicit SapiVoice(Hooks hooks) : hooks_(std::move(hooks))
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
        if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                    reinterpret_cast<void **>(voice_.out()))))
            return;
        const ULONGLONG interest = SPFEI(SPEI_WORD_BOUNDARY) | SPFEI(SPEI_END_INPUT_STREAM);
        if (FAILED(voice_->SetInterest(interest, interest)))
            voice_.reset();
    }

    ~SapiVoice() override
    {
        drop();
        voice_.reset();
    }

    void speak(const QString &text) override
    {
        drop();
        if (text.isEmpty() || !voice_)
            return;
        ComPtr<ISpObjectToken> token;
        if (findVoiceToken(speech::voiceLanguageForText(text), token.out()))
            voice_->SetVoice(token.get());
        text_ = text;
        // SPF_IS_NOT_XML: the teacher's text is spoken as written, never read
        // as markup that could change the voice or read files.
        const DWORD flags = SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML;
        const auto *wide = reinterpret_cast<const wchar_t *>(text_.utf16());
        ULONG stream = 0;
        HRESULT result = voice_->Speak(wide, flags, &stream);
        if (FAILED(result) && speakIntoMemory()) {
            // No audio output: the same words, heard by no one.
            result = voice_->Speak(wide, flags, &stream);
        }
        if (FAILED(result)) {
            text_.clear();
            return; // the voice stays silent
        }
        stream_ = stream;
        speaking_ = true;
        timer_.start();
    }

    void stop() override { drop(); }

    void pause() override
    {
        if (!speaking_ || paused_)
            return;
        voice_->Pause();
        paused_ = true;
    }

    void resume() override
    {
        if (!speaking_ || !paused_)
            return;
        voice_->Resume();
        paused_ = false;
    }

    bool isSpeaking() const override { return speaking_; }
    bool isPaused() const override { return speaking_ && paused_; }

private:
    void tick()
    {
        if (!speaking_) {
            timer_.stop();
            return;
        }
        // A paused voice shows no word, not even one queued before the
        // pause: its events wait in the voice's queue until resume.
        if (paused_)
            return;
        const quint64 generation = generation_;
        SPEVENT event{};
        ULONG fetched = 0;
        while (speaking_ && generation == generation_ && voice_->GetEvents(1, &event, &fetched) == S_OK &&
               fetched == 1) {
            const bool ours = event.ulStreamNum == stream_;
            const SPEVENTENUM id = event.eEventId;
            const int position = int(event.lParam);
            const int length = int(event.wParam);
            clearEvent(event);
            if (!ours)
                continue; // left over from a text that was cut off
            if (id == SPEI_WORD_BOUNDARY)
                reportWord(position, length);
            else if (id == SPEI_END_INPUT_STREAM)
                finish();
        }
    }

    void reportWord(int position, int length)
    {
        // SAPI counts UTF-16 characters of the text it was given, as Podium
        // does; each word is reported once, in order.
        if (position < wordsEnd_ || position >= text_.size() || length <= 0)
            return;
        length = speech::fitWordLength(text_, position, std::min<int>(length, int(text_.size()) - position));
        if (length <= 0)
            return;
        wordsEnd_ = position + length;
        if (hooks_.word)
            hooks_.word(position, length);
    }

    void finish()
    {
        drop();
        if (hooks_.finished)
            hooks_.finished();
    }

    // Sends the voice's audio into a stream in memory, for a machine without
    // a working output.
    bool speakIntoMemory()
    {
        if (memory_)
            return false; // already there: the failure is not the device's
        ComPtr<IStream> buffer;
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, buffer.out())))
            return false;
        if (FAILED(CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                    reinterpret_cast<void **>(memory_.out()))))
            return false;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = 22050;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (FAILED(memory_->SetBaseStream(buffer.get(), SPDFID_WaveFormatEx, &format)) ||
            FAILED(voice_->SetOutput(memory_.get(), TRUE))) {
            memory_.reset();
            return false;
        }
        return true;
    }

    // Ends the current text; leaves the voice idle.
    void drop()
    {
        ++generation_;
        timer_.stop();
        if (speaking_ && voice_) {
            if (paused_)
                voice_->Resume(); // a purge waits for a paused voice otherwise
            voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
        }
        speaking_ = false;
        paused_ = false;
        stream_ = 0;
        wordsEnd_ = 0;
        text_.clear();
    }

    ComScope com_;
    Hooks hooks_;
    QTimer timer_;
    ComPtr<ISpVoice> voice_;
    ComPtr<ISpStream> memory_;
    QString text_;
    ULONG stream_ = 0;
    int wordsEnd_ = 0;
    quint64 generation_ = 0;
    bool speaking_ = false;
    bool paused_ = false;
};

} // namespace

std::unique_ptr<SpeechBackend> createSpeechBackend(SpeechBackend::Hooks hooks)
{
    return std::make_unique<SapiVoice>(std::move(hooks));
}

int speechEngineVoiceCount()
{
    ComScope com;
    ComPtr<ISpObjectTokenCategory> category;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void **>(category.out()))))
        return 0;
    if (FAILED(category->SetId(SPCAT_VOICES, FALSE)))
        return 0;
    ComPtr<IEnumSpObjectTokens> tokens;
    if (FAILED(category->EnumTokens(nullptr, nullptr, tokens.out())) || !tokens)
        return 0;
    ULONG count = 0;
    return SUCCEEDED(tokens->GetCount(&count)) ? int(count) : 0;
}

QString speechEngineVoiceInstaller()
{
    // The Chinese voice package for SAPI, which a machine with only the
    // system's English voice lacks.
    return QStringLiteral("ttscn.msi");
}

} // namespace platform
