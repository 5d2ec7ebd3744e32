#include "SimDevice.h"

#include "DeviceModel.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

bool isReported(const TVarDescriptor &d)
{
    return std::strcmp(d.Answer, NoAnswerMnemonic) != 0;
}

// Preset slots and layers (the two indexes of the PE_ variables) the device itself arranges.
constexpr int CurrentSlot = 0;
constexpr int NextSlot = 1;
constexpr int PreviousSlot = 2;
constexpr int FirstMemorySlot = 3;
constexpr int BackgroundLayer = 2;
constexpr int Pip1Layer = 3;
constexpr int Logo1Layer = 6;
constexpr int Audio1Layer = 8;
constexpr int Audio2Layer = 9;

constexpr std::uint32_t AllLayers = ~std::uint32_t(0);
constexpr std::uint32_t layerBit(int layer) { return std::uint32_t(1) << layer; }

constexpr int MatrixMode = 1;

// The variables that make up a preset: one element per slot and layer. PE_WAS_SETTED
// only marks a memory as saved, so it is no part of what a take or a copy carries.
bool isLayerVariable(const TVarDescriptor &d)
{
    return std::strncmp(d.Name, "PE_", 3) == 0 && d.VarNmbrArrayIndex == 2;
}

// PE_POS_H/_V of a layer's left or top edge at pixel 0.
constexpr std::uint16_t ScreenOrigin = 32768;

// Output 1, whose picture is the whole screen outside the matrix and soft-edge modes.
constexpr int MainOutput = 0;

// The Tessaview layouts "Background + TL/TR/BL/BR PIP".
constexpr int QuadTopLeft = 14;
constexpr int QuadTopRight = 15;
constexpr int QuadBottomLeft = 16;
constexpr int QuadBottomRight = 17;

// COPKIND: the operation the device is busy with.
constexpr int OpAutoCentering = 1;
constexpr int OpStandBy = 3;
constexpr int OpStoring = 4;
constexpr int OpFactoryReset = 5;
constexpr int OpSettingReset = 6;

// PMODE: what PEXECUTE does.
constexpr int RecordLogo = 2;
constexpr int RecordAnimatedLogo = 3;
constexpr int RecordFrame = 4;
constexpr int ErasePicture = 5;

// PCAPTURE_INDEX: pictures 1..8 are the logo memories, 9..16 the frame memories.
constexpr int FirstLogo = 1;
constexpr int LastLogo = 8;
constexpr int FirstFrame = 9;
constexpr int LastFrame = 16;

// STDBYPROJ_CTRL: the requests that empty the projector's On and Off messages.
constexpr int ClearOnMessage = 3;
constexpr int ClearOffMessage = 4;

// The layers an input can feed: Background Live and Pip1..Pip3.
constexpr int FirstLiveLayer = BackgroundLayer;
constexpr int LastLiveLayer = 5;

// The per-input picture settings (one element per input) that a reset puts back. The two
// commands among the SET_ variables are left to the operations they start.
bool isInputSetting(int varNumber)
{
    const TVarDescriptor &d = OrviaDictionary[varNumber];
    return std::strncmp(d.Name, "SET_", 4) == 0 && d.VarNmbrArrayIndex == 1
        && std::strcmp(d.VarArrayMinMaxIndex, OrviaDictionary[Var::SET_HPOS].VarArrayMinMaxIndex) == 0
        && varNumber != Var::SET_AUTOCAD && varNumber != Var::SET_RESET_SETTINGS;
}

} // namespace

SimDevice::SimDevice(int deviceCode, QObject *parent)
    : QObject(parent)
    , fCode(std::clamp(deviceCode, 0, 65535))
{
    fVars.reserve(std::size_t(OrviaVarCount));
    for (int n = 0; n < OrviaVarCount; ++n) {
        TVariable &var = fVars.emplace_back(OrviaDictionary[n]);
        // The console's mirror starts at 0; a device starts at its defaults.
        if (var.DimensionCount() == 0) {
            var.ForceValue(var.DefaultValue());
        } else {
            for (int flat = 0; flat < var.ElementCount(); ++flat)
                var.SetValue(var.IndexesOf(flat), var.DefaultValue());
        }
    }
    // The code is whatever model is being played, even one outside DEV's limits.
    fVars[Var::DEV].ForceValue(std::uint16_t(fCode));
    fTbarRest = fVars[Var::TBAR].Min();
    fTakeTimer.setSingleShot(true);
    fTakeTimer.setInterval(DefaultTakeMs);
    connect(&fTakeTimer, &QTimer::timeout, this, &SimDevice::finishTake);
    fCopyTimer.setSingleShot(true);
    fCopyTimer.setInterval(DefaultCopyMs);
    connect(&fCopyTimer, &QTimer::timeout, this, &SimDevice::finishCopy);
    connect(&fOpTimer, &QTimer::timeout, this, &SimDevice::stepOperation);
    connectSources();
    followOutputFormats();
    startShow();
}

std::optional<SimDevice::PixelSize> SimDevice::outputFormatSize(int format)
{
    // Indexed by the OFORMAT code: the video standards' active pictures, then the
    // computer formats as their names give them.
    static constexpr PixelSize sizes[] = {
        {720, 576},   {720, 480},   {720, 480},   {720, 576},   {1280, 720},  // 0..4
        {1920, 1035}, {1920, 1080}, {1920, 1080}, {1920, 1080}, {640, 480},   // 5..9
        {848, 480},   {800, 600},   {1024, 768},  {1360, 768},  {1280, 800},  // 10..14
        {1280, 1024}, {1400, 1050}, {1680, 1050}, {1600, 1200}, {1920, 1200}, // 15..19
        {2048, 1080}, {1280, 720},  {1920, 1080}, {1920, 1080}, {1920, 1080}, // 20..24
        {1920, 1080}, {1440, 900},  {1280, 768},  {1366, 800},  {1366, 768},  // 25..29
    };
    if (format < 0 || format >= int(std::size(sizes)))
        return std::nullopt;
    return sizes[format];
}

void SimDevice::startShow()
{
    // Something to look at in both preset windows without preparing a show first: on each
    // slot a full-screen live background with a centred quarter-size PiP, and on the next
    // preset a logo; one logo and one frame stored in the device. Sized for the factory
    // 1024x768 output.
    struct Layer { int slot, layer; std::uint16_t input, posH, posV, sizeH, sizeV; };
    const Layer layers[] = {
        {CurrentSlot, BackgroundLayer, 1, ScreenOrigin, ScreenOrigin, 1024, 768},
        {CurrentSlot, Pip1Layer, 2, ScreenOrigin + 256, ScreenOrigin + 192, 512, 384},
        {NextSlot, BackgroundLayer, 3, ScreenOrigin, ScreenOrigin, 1024, 768},
        {NextSlot, Pip1Layer, 4, ScreenOrigin + 256, ScreenOrigin + 192, 512, 384},
        {NextSlot, Logo1Layer, 1, ScreenOrigin, ScreenOrigin, 400, 300},
    };
    for (const Layer &l : layers) {
        const TVarArrayGetIndex i{l.slot, l.layer};
        deviceSet(Var::PE_INPUTNUM, i, l.input);
        deviceSet(Var::PE_POS_H, i, l.posH);
        deviceSet(Var::PE_POS_V, i, l.posV);
        deviceSet(Var::PE_SIZE_H, i, l.sizeH);
        deviceSet(Var::PE_SIZE_V, i, l.sizeV);
    }
    // Logo n is picture n and frame n picture 8 + n; bit n - 1 marks either as stored.
    constexpr int logo1Picture = 1, frame1Picture = 9;
    deviceSet(Var::PLOGOS_VALID, {}, 1);
    deviceSet(Var::PSTATUS_WIDTH, {logo1Picture}, 400);
    deviceSet(Var::PSTATUS_HEIGHT, {logo1Picture}, 300);
    deviceSet(Var::PFRAMES_VALID, {}, 1);
    deviceSet(Var::PSTATUS_WIDTH, {frame1Picture}, 1024);
    deviceSet(Var::PSTATUS_HEIGHT, {frame1Picture}, 768);
    // SDI 2 carries no embedded audio the de-embedder can lock on, so both lock states show.
    constexpr int sdi2Input = 11;
    deviceSet(Var::AUDIO_DESEMBEND_LOCKED, {sdi2Input}, 0);
}

void SimDevice::connectSources()
{
    // A device on a bench: a computer on input 1 (800x600 at 60 Hz), a camera on DVI 1
    // (1080p at 59.94 Hz, with HDCP) and on SDI 1 (1080i at 50 Hz), nothing elsewhere; every
    // input accepts every format. The clock totals are the standard timings' line lengths,
    // which is what the Image page offers the clock slider up to.
    struct Source
    {
        int input;
        std::uint16_t format, field, hdcp, scanType, htotal;
    };
    constexpr std::uint16_t progressive = 0, interlaced = 1;
    const Source sources[] = {
        {0, 19, 6000, 0, progressive, 1056},
        {8, 14, 5994, 1, progressive, 2200},
        {10, 13, 5000, 0, interlaced, 2640},
    };
    for (const Source &src : sources) {
        const TVarArrayGetIndex i{src.input};
        fVars[Var::SIG_DETECTED_FORMAT].SetValue(i, src.format);
        fVars[Var::SIG_CURRENT_FORMAT].SetValue(i, src.format);
        fVars[Var::SIG_FREQ_FIELD].SetValue(i, src.field);
        fVars[Var::SIG_HDCP].SetValue(i, src.hdcp);
        fVars[Var::SIG_SCANTYPE].SetValue(i, src.scanType);
        fVars[Var::SIG_HTOTAL_MAXI].SetValue(i, src.htotal);
    }
    // Each input kind set to a type of its own kind, as a device leaves its factory: the
    // DVI inputs to DVI video RGB and computer 0-255, the SDI inputs to SDI.
    fVars[Var::IN_TYPE].SetValue(TVarArrayGetIndex{8}, 8);
    fVars[Var::IN_TYPE].SetValue(TVarArrayGetIndex{9}, 10);
    for (int sdi = 10; sdi <= 13; ++sdi)
        fVars[Var::IN_TYPE].SetValue(TVarArrayGetIndex{sdi}, 12);
    // The two outputs leave the factory at 1024x768, the video output at HDTV 1080i.
    for (int out = 0; out <= 1; ++out)
        fVars[Var::OFORMAT].SetValue(TVarArrayGetIndex{out}, 12);
    fVars[Var::OFORMAT].SetValue(TVarArrayGetIndex{2}, 6);
    TVariable &formats = fVars[Var::SIG_FORMAT_LIST];
    for (int flat = 0; flat < formats.ElementCount(); ++flat)
        formats.SetValue(formats.IndexesOf(flat), 255);
}

SimDevice::~SimDevice() = default;

SimDevice::ClientId SimDevice::addClient()
{
    const ClientId id = fNextClient++;
    fClients.emplace(id, Client{});
    return id;
}

void SimDevice::removeClient(ClientId client)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    const bool dumping = it->second.dump.running;
    fClients.erase(it);
    if (dumping)
        finishDump();
}

QList<SimDevice::ClientId> SimDevice::clients() const
{
    QList<ClientId> ids;
    for (const auto &entry : fClients)
        ids.append(entry.first);
    return ids;
}

void SimDevice::receive(ClientId client, QByteArrayView bytes)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    it->second.splitter.append(bytes);
    processAll(client, it->second);
}

void SimDevice::receiveDatagram(ClientId client, QByteArrayView bytes)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    // A datagram never continues in the next one: whatever a previous one left is stale.
    it->second.splitter.discardPending();
    it->second.splitter.append(bytes);
    processAll(client, it->second);
    if (const auto again = fClients.find(client); again != fClients.end())
        again->second.splitter.discardPending();
}

void SimDevice::processAll(ClientId client, Client &c)
{
    // Copy the messages out first: a slot connected directly to outputReady may remove
    // this client while one of them is being processed.
    std::vector<SimMessage> messages;
    SimMessage message;
    while (c.splitter.next(message))
        messages.push_back(message);
    for (const SimMessage &m : messages) {
        if (!hasClient(client))
            return;
        process(client, m);
    }
}

int SimDevice::flatIndex(const TVariable &var, const TVarArrayGetIndex &indexes) const
{
    return var.FlatIndexOf(indexes);
}

std::uint16_t SimDevice::elementValue(const TVariable &var, const TVarArrayGetIndex &indexes) const
{
    return var.ElementAt(flatIndex(var, indexes));
}

bool SimDevice::value(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t &out) const
{
    if (varNumber < 0 || varNumber >= OrviaVarCount)
        return false;
    const TVariable &var = fVars[std::size_t(varNumber)];
    if (flatIndex(var, indexes) < 0)
        return false;
    out = elementValue(var, indexes);
    return true;
}

void SimDevice::process(ClientId client, const SimMessage &message)
{
    emit messageReceived(client, message);
    TVariable &var = fVars[std::size_t(message.varNumber)];
    const TVarDescriptor &desc = var.Descriptor();
    if (flatIndex(var, message.indexes) < 0)
        return; // an element that does not exist gets no answer at all

    if (message.varNumber == Var::DEV) {
        // The code is the model's identity: a set (the console's "0?" when it gives the
        // device up) cannot change it and is answered like a query.
        send(client, SimReportLine(desc, message.indexes, std::uint16_t(fCode)));
        return;
    }
    if (message.varNumber == Var::DIESE && message.isSet && message.value == 1) {
        const auto it = fClients.find(client);
        if (!it->second.dump.running)
            startDump(client, it->second);
        return;
    }

    const bool reported = isReported(desc);
    if (!message.isSet) {
        if (reported)
            send(client, SimReportLine(desc, message.indexes, elementValue(var, message.indexes)));
        return;
    }
    if (message.value < var.Min() || message.value > var.Max()
        || (message.varNumber == Var::SWITCHER_MODE && !offersMode(int(message.value)))) {
        // Refused: the setter learns the value it failed to change.
        if (reported)
            send(client, SimReportLine(desc, message.indexes, elementValue(var, message.indexes)));
        return;
    }
    const auto value = std::uint16_t(message.value);
    fReplaced = elementValue(var, message.indexes);
    var.SetValue(message.indexes, value);
    if (reported)
        broadcast(SimReportLine(desc, message.indexes, value));
    onSetApplied(client, message.varNumber, message.indexes, value);
}

bool SimDevice::deviceSet(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value)
{
    if (varNumber < 0 || varNumber >= OrviaVarCount)
        return false;
    TVariable &var = fVars[std::size_t(varNumber)];
    if (flatIndex(var, indexes) < 0 || value < var.Min() || value > var.Max())
        return false;
    var.SetValue(indexes, value);
    if (isReported(var.Descriptor()))
        broadcast(SimReportLine(var.Descriptor(), indexes, value));
    return true;
}

void SimDevice::deviceChange(int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value)
{
    if (stored(varNumber, indexes) != value)
        deviceSet(varNumber, indexes, value);
}

std::uint16_t SimDevice::stored(int varNumber, const TVarArrayGetIndex &indexes) const
{
    std::uint16_t v = 0;
    value(varNumber, indexes, v);
    return v;
}

void SimDevice::followOutputFormats()
{
    for (int out = 0; out < variable(Var::OFORMAT).ElementCount(); ++out)
        followFormat(out);
    followScreen();
}

void SimDevice::followFormat(int output)
{
    // A custom format keeps whatever size the output had.
    const auto size = outputFormatSize(stored(Var::OFORMAT, {output}));
    if (!size)
        return;
    deviceChange(Var::OUTIL_H, {output}, std::uint16_t(size->width));
    deviceChange(Var::OUTIL_V, {output}, std::uint16_t(size->height));
}

void SimDevice::followScreen()
{
    // In the matrix mode each output is a screen of its own and the soft-edge screen spans
    // several devices: neither is output 1's, so the simulator leaves the values alone.
    const std::uint16_t mode = stored(Var::SWITCHER_MODE, {});
    if (mode != 0 && mode != 2)
        return;
    deviceChange(Var::OSCREEN_UTIL_H, {}, stored(Var::OUTIL_H, {MainOutput}));
    deviceChange(Var::OSCREEN_UTIL_V, {}, stored(Var::OUTIL_V, {MainOutput}));
}

void SimDevice::placeCornerPip(int layout)
{
    const int w = stored(Var::OUTIL_H, {MainOutput});
    const int h = stored(Var::OUTIL_V, {MainOutput});
    const int pipW = w / 2, pipH = h / 2;
    const bool right = layout == QuadTopRight || layout == QuadBottomRight;
    const bool bottom = layout == QuadBottomLeft || layout == QuadBottomRight;
    // The far corners are placed from the far edges, so an odd size still touches them.
    const int left = right ? w - pipW : 0;
    const int top = bottom ? h - pipH : 0;

    placeLayer({NextSlot, BackgroundLayer}, 0, 0, w, h);
    placeLayer({NextSlot, Pip1Layer}, left, top, pipW, pipH);
}

void SimDevice::placeLayer(const TVarArrayGetIndex &layer, int left, int top, int width, int height)
{
    // A screen wider than 32767 pixels (only a console's own OUTIL_ set makes one) would
    // wrap the position round to the left edge.
    const auto position = [](int pixel) { return std::uint16_t(std::min(ScreenOrigin + pixel, 65535)); };
    deviceChange(Var::PE_POS_H, layer, position(left));
    deviceChange(Var::PE_POS_V, layer, position(top));
    deviceChange(Var::PE_SIZE_H, layer, std::uint16_t(width));
    deviceChange(Var::PE_SIZE_V, layer, std::uint16_t(height));
}

void SimDevice::enterMatrix()
{
    // Each of the two live layers of the next preset is a whole output's picture in the
    // matrix, and both preset windows draw on output 1's screen.
    const int w = stored(Var::OUTIL_H, {MainOutput});
    const int h = stored(Var::OUTIL_V, {MainOutput});
    for (const int layer : {BackgroundLayer, Pip1Layer})
        placeLayer({NextSlot, layer}, 0, 0, w, h);
}

bool SimDevice::offersMode(int mode) const
{
    // A model the table does not describe is played only to be refused by a console, so
    // it keeps every mode the variable's limits allow.
    if (!DeviceModel::ReturnDevValid(fCode))
        return true;
    return DeviceModel::Capability(DeviceModel::Cap::MixerMode + mode, fCode) != 0;
}

void SimDevice::copySlot(int from, int to, std::uint32_t layers)
{
    for (int n = 0; n < OrviaVarCount; ++n) {
        const TVarDescriptor &d = OrviaDictionary[n];
        if (!isLayerVariable(d))
            continue;
        const int layerCount = TVariable::ParseDimensions(d.VarArrayMinMaxIndex, d.VarNmbrArrayIndex)[1];
        for (int layer = 0; layer < layerCount; ++layer) {
            if (layers & layerBit(layer))
                deviceChange(n, {to, layer}, stored(n, {from, layer}));
        }
    }
}

void SimDevice::startTake()
{
    deviceChange(Var::TAKE, {}, 1);
    deviceSet(Var::TAKEAVA, {}, 0);
    fTakeTimer.start();
}

void SimDevice::finishTake()
{
    // Slot 2 takes the old main first, so that it is still there for the preview to get
    // back when the presets toggle.
    copySlot(CurrentSlot, PreviousSlot, AllLayers);
    copySlot(NextSlot, CurrentSlot, AllLayers);
    if (stored(Var::AUTO_STEPBACK, {}) != 0)
        copySlot(PreviousSlot, NextSlot, AllLayers);
    deviceSet(Var::TAKE, {}, 0);
    deviceSet(Var::TAKEAVA, {}, 1);
}

void SimDevice::startCopy()
{
    const int from = stored(Var::COPY_FROM, {});
    const int to = stored(Var::COPY_TO, {});
    std::uint32_t layers = AllLayers;
    // In the matrix each output is a layer pair of its own (picture and sound), and a
    // preset can be saved or recalled for one output alone.
    if (stored(Var::SWITCHER_MODE, {}) == MatrixMode) {
        switch (stored(Var::COPY_SPLIT, {})) {
        case 1: layers = layerBit(BackgroundLayer) | layerBit(Audio1Layer); break;
        case 2: layers = layerBit(Pip1Layer) | layerBit(Audio2Layer); break;
        default: break;
        }
    }
    copySlot(from, to, layers);
    if (to >= FirstMemorySlot)
        deviceChange(Var::PE_WAS_SETTED, {to}, 1);
    fCopyTo = to;
    fCopyTimer.start();
}

void SimDevice::finishCopy()
{
    deviceSet(Var::COPY_CTRL, {}, 0);
    if (fCopyTo == NextSlot && stored(Var::AUTO_TAKE, {}) != 0)
        startTake();
}

void SimDevice::takeAtTbarEnd(std::uint16_t position)
{
    const TVariable &tbar = variable(Var::TBAR);
    const std::uint16_t otherEnd = fTbarRest == tbar.Min() ? tbar.Max() : tbar.Min();
    if (position != otherEnd)
        return;
    // The bar rests at this end even when the device is too busy to take: pulling it back
    // is the operator's next take.
    fTbarRest = position;
    if (!liveBusy())
        startTake();
}

void SimDevice::startOperation(int kind, int command, const TVarArrayGetIndex &indexes, bool withProgress,
                               std::function<void()> finish)
{
    fOp = Operation{kind, command, indexes, 0, withProgress ? ProgressSteps : 0, std::move(finish)};
    deviceSet(Var::COPKIND, {}, std::uint16_t(kind));
    if (withProgress)
        deviceChange(Var::COPPROGRESS, {}, 0);
    fOpTimer.start(withProgress ? fOpMs / ProgressSteps : fMomentMs);
}

void SimDevice::stepOperation()
{
    if (fOp.steps > 0) {
        ++fOp.step;
        deviceSet(Var::COPPROGRESS, {}, std::uint16_t(fOp.step * 100 / fOp.steps));
        if (fOp.step < fOp.steps)
            return;
    }
    endOperation(true);
}

void SimDevice::endOperation(bool completed)
{
    fOpTimer.stop();
    const Operation op = std::exchange(fOp, Operation{});
    if (completed && op.finish)
        op.finish();
    if (op.command >= 0)
        deviceChange(op.command, op.commandIndexes, 0);
    deviceSet(Var::COPKIND, {}, 0);
}

void SimDevice::answerBusyCommand(int varNumber, const TVarArrayGetIndex &indexes)
{
    // One operation at a time: a request meanwhile was echoed like any set, and the element
    // now reads again what the device does with it.
    const bool running = fOp.command == varNumber && fOp.commandIndexes == indexes;
    deviceChange(varNumber, indexes, running ? 1 : 0);
}

void SimDevice::startCommand(int varNumber, const TVarArrayGetIndex &indexes)
{
    switch (varNumber) {
    case Var::PEXECUTE:
        startPictureOperation();
        break;
    case Var::SET_AUTOCAD:
        startOperation(OpAutoCentering, varNumber, indexes, true, {});
        break;
    case Var::SET_RESET_SETTINGS: {
        const int input = indexes[0];
        startOperation(OpSettingReset, varNumber, indexes, true, [this, input] { resetInputSettings(input, input); });
        break;
    }
    case Var::FACTORYRESET:
        startOperation(OpFactoryReset, varNumber, indexes, false, [this] { factoryReset(); });
        break;
    default:
        break;
    }
}

void SimDevice::startPictureOperation()
{
    // What to do, where and at which size is taken when the operation starts, as a copy
    // reads its variables; the console may move on to another mode meanwhile.
    const int mode = stored(Var::PMODE, {});
    const int index = stored(Var::PCAPTURE_INDEX, {});
    const bool logo = index >= FirstLogo && index <= LastLogo;
    const bool frame = index >= FirstFrame && index <= LastFrame;
    const int validVar = logo ? Var::PLOGOS_VALID : Var::PFRAMES_VALID;
    // No memory of either kind (index 0): no bit, and nothing is stored below.
    const std::uint16_t bit = logo ? std::uint16_t(1u << (index - FirstLogo))
                                   : frame ? std::uint16_t(1u << (index - FirstFrame)) : std::uint16_t(0);
    const auto clampedSize = [](std::uint16_t v) { return std::min<std::uint16_t>(v, 32767); };

    std::function<void()> finish;
    const auto store = [this, index, validVar, bit](std::uint16_t width, std::uint16_t height) {
        // The size comes before the valid bit, so that whoever sees a picture appear already
        // knows how large it is.
        return [this, index, validVar, bit, width, height] {
            deviceChange(Var::PSTATUS_WIDTH, {index}, width);
            deviceChange(Var::PSTATUS_HEIGHT, {index}, height);
            deviceChange(validVar, {}, std::uint16_t(stored(validVar, {}) | bit));
        };
    };
    switch (mode) {
    case RecordLogo:
    case RecordAnimatedLogo:
        if (logo)
            finish = store(stored(Var::PCAPTURE_WIDTH, {}), stored(Var::PCAPTURE_HEIGHT, {}));
        break;
    case RecordFrame:
        if (frame)
            finish = store(clampedSize(stored(Var::OUTIL_H, {MainOutput})), clampedSize(stored(Var::OUTIL_V, {MainOutput})));
        break;
    case ErasePicture:
        if (logo || frame) {
            // The other way round: the picture is gone before its size is.
            finish = [this, index, validVar, bit] {
                deviceChange(validVar, {}, std::uint16_t(stored(validVar, {}) & ~bit));
                deviceChange(Var::PSTATUS_WIDTH, {index}, 0);
                deviceChange(Var::PSTATUS_HEIGHT, {index}, 0);
            };
        }
        break;
    default:
        break;
    }
    if (finish)
        startOperation(OpStoring, Var::PEXECUTE, {}, true, std::move(finish));
    else
        deviceChange(Var::PEXECUTE, {}, 0); // nothing to do in this mode, or no memory of that kind
}

void SimDevice::requestStandBy()
{
    // The status follows whatever was asked last when the moment is over, so a change of
    // mind during it is simply the request that counts.
    if (fOp.kind == OpStandBy)
        return;
    if (operationRunning()) {
        deviceChange(Var::STDBYREQUEST, {}, stored(Var::STDBYSTATUS, {}));
        return;
    }
    if (stored(Var::STDBYREQUEST, {}) == stored(Var::STDBYSTATUS, {}))
        return;
    startOperation(OpStandBy, -1, {}, false,
                   [this] { deviceChange(Var::STDBYSTATUS, {}, stored(Var::STDBYREQUEST, {})); });
}

void SimDevice::resetInputSettings(int first, int last)
{
    for (int n = 0; n < OrviaVarCount; ++n) {
        if (!isInputSetting(n))
            continue;
        for (int input = first; input <= last; ++input)
            deviceChange(n, {input}, variable(n).DefaultValue());
    }
}

void SimDevice::factoryReset()
{
    // Whatever the device was doing is forgotten with the rest.
    fTakeTimer.stop();
    fCopyTimer.stop();
    const SimDevice factory(fCode);
    fTbarRest = factory.fTbarRest;
    for (int n = 0; n < OrviaVarCount; ++n) {
        // DEV is the model and DIESE tells whether a dump runs: neither is a setting. COPKIND
        // still shows the reset until it is over.
        if (n == Var::DEV || n == Var::DIESE || n == Var::COPKIND)
            continue;
        TVariable &var = fVars[std::size_t(n)];
        var = factory.fVars[std::size_t(n)];
        // Every element is reported, changed or not: a console then holds the whole new state
        // without asking for a dump.
        if (!isReported(var.Descriptor()))
            continue;
        for (int flat = 0; flat < var.ElementCount(); ++flat)
            broadcast(SimReportLine(var.Descriptor(), var.IndexesOf(flat), var.ElementAt(flat)));
    }
}

void SimDevice::grabKeyColour(int redVar, int greenVar, int blueVar, const TVarArrayGetIndex &indexes)
{
    deviceChange(redVar, indexes, GrabbedRed);
    deviceChange(greenVar, indexes, GrabbedGreen);
    deviceChange(blueVar, indexes, GrabbedBlue);
}

void SimDevice::grabPreviewedInputColour()
{
    // Only a live layer shows an input; a frame or logo layer's source numbers a picture.
    const int layer = stored(Var::PREVIEWED_LAYER, {});
    if (layer < FirstLiveLayer || layer > LastLiveLayer)
        return;
    const int source = stored(Var::PE_INPUTNUM, {NextSlot, layer});
    if (source == 0)
        return;
    grabKeyColour(Var::IN_KEYING_R_LEVEL, Var::IN_KEYING_G_LEVEL, Var::IN_KEYING_B_LEVEL, {source - 1});
}

void SimDevice::clearProjectorMessage(int messageVar)
{
    // Every element is reported, so that a console rebuilding the text from the reports
    // ends on an empty one.
    for (int i = 0; i < variable(messageVar).ElementCount(); ++i)
        deviceSet(messageVar, {i}, 0);
}

void SimDevice::onSetApplied(ClientId, int varNumber, const TVarArrayGetIndex &indexes, std::uint16_t value)
{
    switch (varNumber) {
    case Var::EDID_REQUEST:
        // An EDID request (2) is done a moment later: the device reports the request back at 0.
        if (value == 2)
            QTimer::singleShot(EdidRequestMs, this, [this, indexes] { deviceSet(Var::EDID_REQUEST, indexes, 0); });
        break;
    case Var::OFORMAT:
        followFormat(indexes[0]);
        if (indexes[0] == MainOutput)
            followScreen();
        break;
    case Var::OUTIL_H:
    case Var::OUTIL_V:
        if (indexes[0] == MainOutput)
            followScreen();
        break;
    case Var::SWITCHER_MODE:
        followScreen();
        if (value == MatrixMode && fReplaced != MatrixMode)
            enterMatrix();
        break;
    case Var::TAKE:
    case Var::COPY_CTRL: {
        // One take or copy at a time: a request meanwhile is echoed like any set, then the
        // variable reads again what the device is doing.
        const bool take = varNumber == Var::TAKE;
        if (value == 1 && !liveBusy())
            take ? startTake() : startCopy();
        else
            deviceChange(varNumber, {}, (take ? takeRunning() : copyRunning()) ? 1 : 0);
        break;
    }
    case Var::TBAR:
        takeAtTbarEnd(value);
        break;
    case Var::PEXECUTE:
    case Var::SET_AUTOCAD:
    case Var::SET_RESET_SETTINGS:
    case Var::FACTORYRESET:
        if (value == 1 && !operationRunning())
            startCommand(varNumber, indexes);
        else
            answerBusyCommand(varNumber, indexes);
        break;
    case Var::PABORT:
        // Only storing or erasing a picture can be stopped; nothing of it is kept.
        if (value == 1 && fOp.command == Var::PEXECUTE)
            endOperation(false);
        deviceChange(Var::PABORT, {}, 0);
        break;
    case Var::STDBYREQUEST:
        requestStandBy();
        break;
    case Var::POSMEMORYRESET:
        if (value == 1) {
            resetInputSettings(0, variable(Var::SET_HPOS).ElementCount() - 1);
            deviceChange(Var::POSMEMORYRESET, {}, 0);
        }
        break;
    case Var::STDBYPROJ_CTRL:
        if (value == ClearOnMessage || value == ClearOffMessage) {
            clearProjectorMessage(value == ClearOnMessage ? Var::STDBYPROJ_ON : Var::STDBYPROJ_OFF);
            deviceChange(Var::STDBYPROJ_CTRL, {}, 0);
        }
        break;
    case Var::PCAPTURE_KEYING_GRAB_GET:
        if (value == 1) {
            grabKeyColour(Var::PCAPTURE_KEYING_R_LEVEL, Var::PCAPTURE_KEYING_G_LEVEL, Var::PCAPTURE_KEYING_B_LEVEL, {});
            deviceChange(varNumber, {}, 0);
        }
        break;
    case Var::IN_KEYING_GRAB_GET:
        if (value == 1) {
            grabPreviewedInputColour();
            deviceChange(varNumber, {}, 0);
        }
        break;
    case Var::SET_QUAD_LAYOUT:
        if (value >= QuadTopLeft && value <= QuadBottomRight)
            placeCornerPip(value);
        break;
    default:
        break;
    }
}

void SimDevice::startDump(ClientId client, Client &c)
{
    if (fRunningDumps++ == 0)
        fVars[Var::DIESE].ForceValue(1);
    c.dump = Dump{true, 0, 0};
    send(client, SimReportLine(OrviaDictionary[Var::DIESE], {}, 1));
}

void SimDevice::finishDump()
{
    // DIESE reads 1 for as long as any client's dump is under way.
    if (--fRunningDumps == 0)
        fVars[Var::DIESE].ForceValue(0);
}

QByteArray SimDevice::nextDumpLine(Client &c)
{
    Dump &d = c.dump;
    while (d.varNumber < OrviaVarCount) {
        const TVariable &var = fVars[std::size_t(d.varNumber)];
        if (isReported(var.Descriptor()) && d.flat < var.ElementCount()) {
            const int flat = d.flat++;
            return SimReportLine(var.Descriptor(), var.IndexesOf(flat), var.ElementAt(flat));
        }
        ++d.varNumber;
        d.flat = 0;
    }
    d.running = false;
    finishDump();
    return SimReportLine(OrviaDictionary[Var::DIESE], {}, 0);
}

bool SimDevice::hasOutput(ClientId client) const
{
    const auto it = fClients.find(client);
    return it != fClients.end() && (!it->second.lines.empty() || it->second.dump.running);
}

qsizetype SimDevice::queuedBytes(ClientId client) const
{
    const auto it = fClients.find(client);
    return it == fClients.end() ? 0 : it->second.lineBytes;
}

bool SimDevice::dumpRunning(ClientId client) const
{
    const auto it = fClients.find(client);
    return it != fClients.end() && it->second.dump.running;
}

QByteArray SimDevice::takeLine(ClientId client)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return {};
    Client &c = it->second;
    // Answers and reports overtake the rest of a dump: a console that keeps asking for
    // DEV during a long dump on a slow line must still hear back. The echo that opens a
    // dump is queued as an ordinary line, so it still precedes every dumped element.
    if (!c.lines.empty()) {
        QByteArray line = std::move(c.lines.front());
        c.lines.pop_front();
        c.lineBytes -= line.size();
        return line;
    }
    if (c.dump.running)
        return nextDumpLine(c);
    return {};
}

QList<QByteArray> SimDevice::takeAll(ClientId client)
{
    QList<QByteArray> lines;
    while (hasOutput(client))
        lines.append(takeLine(client));
    return lines;
}

void SimDevice::send(ClientId client, QByteArray line)
{
    const auto it = fClients.find(client);
    if (it == fClients.end())
        return;
    it->second.lineBytes += line.size();
    it->second.lines.push_back(std::move(line));
    emit outputReady(client);
}

void SimDevice::broadcast(const QByteArray &line)
{
    for (auto &entry : fClients) {
        entry.second.lines.push_back(line);
        entry.second.lineBytes += line.size();
    }
    for (const ClientId id : clients())
        emit outputReady(id);
}
