// QSerialPort in seinem eigenen Faden: Aufträge, Empfang, Leitungsereignisse.
#include "platform/qt/QtSeriellerPort.h"

#include <asm/ioctls.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QSerialPort>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <sstream>
#include <vector>

namespace kelvano {

namespace {

// "115200,N,8,1" in die Einstellungen des Ports; false, wenn der Text keine solche ist
bool LeitungSetzen(QSerialPort& p, const Leitung& l) {
    // Splits the settings at commas and needs exactly four fields. For example, "9600,E,7,2" gives
    // 9600 baud, even parity, 7 data bits and two stop bits.
    std::vector<std::string> teile;
    std::stringstream s(l.einstellungen);
    for (std::string t; std::getline(s, t, ',');) teile.push_back(t);
    if (teile.size() != 4) return false;
    bool gut = true;
    try {
        // Every setter runs even after an earlier one has failed; gut collects the combined
        // result. Non-numeric baud or data-bit text makes stoi throw, and the catch below turns
        // that into false.
        gut = p.setBaudRate(std::stoi(teile[0])) && gut;
        // Only the first letter counts, case-insensitively; empty or unknown letters mean no
        // parity.
        const char par = teile[1].empty() ? 'N' : static_cast<char>(std::toupper(teile[1][0]));
        const QSerialPort::Parity parity = par == 'E'   ? QSerialPort::EvenParity
                                           : par == 'O' ? QSerialPort::OddParity
                                           : par == 'M' ? QSerialPort::MarkParity
                                           : par == 'S' ? QSerialPort::SpaceParity
                                                        : QSerialPort::NoParity;
        gut = p.setParity(parity) && gut;
        // The number is cast straight to the enum, whose values Data5 to Data8 equal the bit
        // counts.
        gut = p.setDataBits(static_cast<QSerialPort::DataBits>(std::stoi(teile[2]))) && gut;
        // Any text other than "2" or "1.5", including "0", means one stop bit.
        const QSerialPort::StopBits stop = teile[3] == "2"     ? QSerialPort::TwoStop
                                           : teile[3] == "1.5" ? QSerialPort::OneAndHalfStop
                                                               : QSerialPort::OneStop;
        gut = p.setStopBits(stop) && gut;
    } catch (const std::exception&) {
        return false;
    }
    // Mit RTS/CTS hält der Treiber RTS selbst an
    gut = p.setFlowControl(l.rtsCts ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl) &&
          gut;
    return gut;
}

}  // namespace

// Der Faden, dem der QSerialPort gehört. Er bedient Aufträge und den Port abwechselnd und
// schläft in poll(), bis eines von beiden etwas bringt.
class Portfaden : public QThread {
  public:
    // The eventfd counts wake-ups. It exists before start(), so run() polls it from its first
    // round.
    explicit Portfaden(QtSeriellerPort& fassade) : f_(fassade) {
        weck_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        start();
    }
    ~Portfaden() override {
        // Ending is queued as an ordinary job, so every job queued before it still runs; wait()
        // then joins the thread.
        auftrag([this] { ende_ = true; });
        wait();
        if (weck_ >= 0) ::close(weck_);
    }

    // Reiht einen Auftrag ein und weckt den Faden
    void auftrag(std::function<void()> a) {
        {
            // The mutex guards only the queue. Each write adds 1 to the eventfd counter; several
            // writes before one read still cause a single wake-up, which is enough because run()
            // takes the whole queue at once.
            std::lock_guard<std::mutex> sperre(m_);
            auftraege_.push_back(std::move(a));
        }
        const uint64_t eins = 1;
        [[maybe_unused]] ssize_t n = ::write(weck_, &eins, sizeof eins);
    }
    // Führt einen Auftrag im Faden aus und wartet auf sein Ergebnis
    template <class F>
    auto warten(F f) -> decltype(f()) {
        // The task lives on the caller's stack. Capturing it by reference works because get()
        // blocks until the thread has run it, and get() also rethrows anything f threw. warten
        // must not be called from the port thread itself, since it would wait for a job only that
        // thread can run.
        std::packaged_task<decltype(f())()> aufgabe(std::move(f));
        auto ergebnis = aufgabe.get_future();
        auftrag([&aufgabe] { aufgabe(); });
        return ergebnis.get();
    }

    // ---- Nur im Faden
    bool oeffnen(const std::string& geraet, const Leitung& l);
    void schliessen();
    void senden(const std::string& bytes);
    void leeren();

  protected:
    void run() override;

  private:
    void lesen();
    void zaehlerPruefen();
    void fehler(QSerialPort::SerialPortError e);

    // The facade whose buffer, error fields, offen_ and callbacks this thread fills, each under
    // the facade's own lock.
    QtSeriellerPort& f_;
    int weck_ = -1;
    std::mutex m_;
    std::deque<std::function<void()>> auftraege_;
    bool ende_ = false;
    std::unique_ptr<QSerialPort> port_;
    Leitung leitung_;
    bool oeffnet_ = false;       // open() läuft: seine Fehler meldet oeffnen()
    bool zaehlerGehen_ = false;  // TIOCGICOUNT geht (echte Schnittstelle, kein Pseudoterminal)
    // Snapshot of the line counters, compared with a fresh reading in zaehlerPruefen.
    serial_icounter_struct zaehler_{};
};

// Runs on the port thread, so the QSerialPort is created, connected and used in one thread. The
// lambdas are called directly when the port signals during open or waitForReadyRead.
bool Portfaden::oeffnen(const std::string& geraet, const Leitung& l) {
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(geraet));
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this] { lesen(); });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError e) { fehler(e); });
    // Stores the number and text under fehlerSperre_ for oeffnenFehler, then closes and drops the
    // port so run() stops polling its handle.
    auto scheitern = [&](int nummer, const std::string& text) {
        {
            std::lock_guard<std::mutex> sperre(f_.fehlerSperre_);
            f_.fehlerNummer_ = nummer;
            f_.fehlerText_ = text;
        }
        if (port_->isOpen()) port_->close();
        port_.reset();
        return false;
    };
    // errorOccurred can fire inside open(); while oeffnet_ is set, fehler() ignores it, so a
    // failure is reported only through the return value.
    oeffnet_ = true;
    const bool offen = port_->open(QIODevice::ReadWrite);
    oeffnet_ = false;
    if (!offen) {
        switch (port_->error()) {
            case QSerialPort::DeviceNotFoundError:
                return scheitern(
                    8002, "Ungültige Anschlussnummer: das Gerät " + geraet + " gibt es nicht.");
            case QSerialPort::PermissionError:
                return scheitern(8005, "Anschluss bereits geöffnet oder kein Zugriff auf " +
                                           geraet +
                                           ".\nFür serielle Geräte muss der Benutzer in der "
                                           "Gruppe dialout sein (sudo adduser $USER dialout, "
                                           "dann neu anmelden).");
            default:
                return scheitern(8010, "Die Schnittstelle " + geraet +
                                           " ist nicht verfügbar (keine serielle Schnittstelle "
                                           "oder Gerätefehler).");
        }
    }
    if (!LeitungSetzen(*port_, l))
        return scheitern(8015, "Die Einstellungen \"" + l.einstellungen + "\" ließen sich an " +
                                   geraet + " nicht setzen.");
    // Clears error state left over from setup, so the next errorOccurred reflects a new error.
    port_->clearError();
    leitung_ = l;
    // Reads the starting counters. If the ioctl fails, for example on a pseudoterminal, counter
    // checks stay off for this port.
    zaehlerGehen_ = ioctl(static_cast<int>(port_->handle()), TIOCGICOUNT, &zaehler_) == 0;
    return true;
}

void Portfaden::schliessen() {
    if (!port_) return;
    // Was die Gegenstelle schon sandte, bleibt lesbar; was noch hinaus soll, geht noch
    port_->waitForReadyRead(0);
    lesen();
    for (int i = 0; i < 10 && port_->bytesToWrite() > 0; ++i) port_->waitForBytesWritten(20);
    port_->close();
    port_.reset();
}

void Portfaden::senden(const std::string& bytes) {
    if (!port_) return;
    // Only a warning: with a limit of 256, 200 bytes waiting and 100 new, 300 > 256 is reported,
    // but all 100 bytes are still written.
    if (leitung_.sendepuffer > 0 &&
        static_cast<size_t>(port_->bytesToWrite()) + bytes.size() > leitung_.sendepuffer)
        f_.ereignis("Sendepuffer voll");
    port_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Mit RTS/CTS kann die Gegenstelle bremsen; länger als 2 s hält das den Faden nicht auf
    for (int i = 0; i < 100 && port_ && port_->bytesToWrite() > 0; ++i)
        port_->waitForBytesWritten(20);
}

// Drops the driver's input queue, anything QSerialPort has buffered and the facade's buffer, so no
// older byte can reach lesen afterwards.
void Portfaden::leeren() {
    if (port_) {
        port_->clear(QSerialPort::Input);
        port_->readAll();
    }
    std::lock_guard<std::mutex> sperre(f_.datenSperre_);
    f_.puffer_.clear();
}

void Portfaden::lesen() {
    if (!port_) return;
    QByteArray neu = port_->readAll();
    if (neu.isEmpty()) return;
    std::string bytes(neu.constData(), static_cast<size_t>(neu.size()));
    // A chunk made only of null bytes delivers nothing and wakes no one.
    if (leitung_.nullBytesVerwerfen)
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    if (!bytes.empty()) f_.angekommen(std::move(bytes));
}

void Portfaden::fehler(QSerialPort::SerialPortError e) {
    if (oeffnet_) return;  // das Öffnen meldet selbst, was schiefging
    switch (e) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:  // ein Warten ohne Daten ist kein Fehler
            return;
        case QSerialPort::ResourceError:
            // Gerät abgezogen: der Port ist zu; das nächste Senden meldet es
            f_.ereignis("Die serielle Schnittstelle " + f_.geraet() +
                        " ist nicht mehr erreichbar (Kabel oder Adapter abgezogen?).");
            port_->clearError();
            // Erst nach dem Rückruf des Ports selbst: im nächsten Umlauf des Fadens
            auftrag([this] {
                if (port_) port_->close();
                port_.reset();
                // Clearing offen_ makes the next QtSeriellerPort::oeffnen really reopen the device
                // instead of returning true at once.
                f_.offen_ = false;
            });
            return;
        case QSerialPort::WriteError:
            f_.ereignis("Fehler beim Senden über " + f_.geraet());
            break;
        case QSerialPort::ReadError:
            f_.ereignis("Datenverlust");
            break;
        default:
            f_.ereignis("Unerwarteter Fehler beim Abrufen des DCB]");
            break;
    }
    // Resetting the error lets the next errorOccurred report a fresh error rather than the same
    // one again.
    if (port_) port_->clearError();
}

void Portfaden::zaehlerPruefen() {
    if (!port_ || !zaehlerGehen_) return;
    serial_icounter_struct neu{};
    if (ioctl(static_cast<int>(port_->handle()), TIOCGICOUNT, &neu) != 0) return;
    // Counters are compared, not levels. A DSR count going from 4 to 6 means two edges since the
    // last check but gives one event.
    const serial_icounter_struct alt = zaehler_;
    zaehler_ = neu;
    // Mit RTS/CTS ist CTS der Handshake selbst: seine Wechsel sind kein Ereignis
    if (neu.cts != alt.cts && !leitung_.rtsCts) f_.ereignis("Pegeländerung auf CTS");
    if (neu.dsr != alt.dsr) f_.ereignis("Pegeländerung auf DSR");
    if (neu.dcd != alt.dcd) f_.ereignis("Pegeländerung auf DCD");
    if (neu.rng != alt.rng) f_.ereignis("Pegeländerung auf RI (Ring Indicator)");
    if (neu.brk != alt.brk) f_.ereignis("Es wurde ein Anhaltesignal empfangen.");
    if (neu.frame != alt.frame) f_.ereignis("Fehler im Übertragungs- raster (Framing Error)");
    if (neu.overrun != alt.overrun) f_.ereignis("Datenverlust");
    if (neu.buf_overrun != alt.buf_overrun) f_.ereignis("Überlauf des Empfangs- puffers");
    if (neu.parity != alt.parity) f_.ereignis("Paritätsfehler");
}

void Portfaden::run() {
    using Uhr = std::chrono::steady_clock;
    auto naechsteZaehlung = Uhr::now();
    while (!ende_) {
        // Without a port only the eventfd is polled. The 100 ms timeout keeps counter checks going
        // even when nothing arrives.
        pollfd fd[2] = {{weck_, POLLIN, 0}, {-1, 0, 0}};
        if (port_) {
            fd[1].fd = static_cast<int>(port_->handle());
            fd[1].events = POLLIN;
        }
        ::poll(fd, port_ ? 2 : 1, 100);
        // Reading resets the eventfd counter to zero. Jobs run outside m_, so they can queue
        // further jobs, such as the deferred close, for the next round.
        if (fd[0].revents & POLLIN) {
            uint64_t zahl = 0;
            [[maybe_unused]] ssize_t n = ::read(weck_, &zahl, sizeof zahl);
            std::deque<std::function<void()>> jetzt;
            {
                std::lock_guard<std::mutex> sperre(m_);
                jetzt.swap(auftraege_);
            }
            for (auto& a : jetzt) a();
        }
        // POLLERR and POLLHUP are included so an unplugged device is noticed through
        // waitForReadyRead reporting the error.
        if (port_ && (fd[1].revents & (POLLIN | POLLERR | POLLHUP))) {
            // Liest ins Innere des Ports und meldet readyRead (lesen) oder einen Fehler
            port_->waitForReadyRead(0);
            if (port_) port_->clearError();
        }
        // Counters are read at most every 100 ms, whatever woke the loop.
        if (Uhr::now() >= naechsteZaehlung) {
            zaehlerPruefen();
            naechsteZaehlung = Uhr::now() + std::chrono::milliseconds(100);
        }
    }
    // After ende_, the port is closed on the same thread that created it.
    if (port_) port_->close();
    port_.reset();
}

// ---------------------------------------------------------------- Fassade

QtSeriellerPort::QtSeriellerPort(std::string festesGeraet)
    : festesGeraet_(std::move(festesGeraet)), faden_(std::make_unique<Portfaden>(*this)) {}

// Resetting faden_ first joins the thread while the facade's locks, buffer and callbacks still
// exist, since that thread writes into them.
QtSeriellerPort::~QtSeriellerPort() {
    faden_.reset();
}

std::string QtSeriellerPort::geraet() const {
    std::lock_guard<std::mutex> sperre(fehlerSperre_);
    return geraet_;
}

bool QtSeriellerPort::oeffnen(int portNummer, const Leitung& leitung) {
    // While open, a second call returns true and does not apply the new Leitung.
    if (offen_) return true;
    // A fixed device overrides the number. An empty device name fails with 8002 before the thread
    // is involved.
    const std::string geraet = festesGeraet_.empty() ? GeraetZuComPort(portNummer) : festesGeraet_;
    {
        std::lock_guard<std::mutex> sperre(fehlerSperre_);
        geraet_ = geraet;
        if (geraet.empty()) {
            fehlerNummer_ = 8002;
            fehlerText_ = "Ungültige Anschlussnummer: COM" + std::to_string(portNummer);
            return false;
        }
    }
    // Blocks until the port thread has tried to open. offen_ is set only from the result it
    // returns.
    const bool gut = faden_->warten([&] { return faden_->oeffnen(geraet, leitung); });
    offen_ = gut;
    return gut;
}

Laufzeitfehler QtSeriellerPort::oeffnenFehler() const {
    std::lock_guard<std::mutex> sperre(fehlerSperre_);
    return Laufzeitfehler(fehlerNummer_, fehlerText_);
}

void QtSeriellerPort::schliessen() {
    // Waits, so on return no port exists any more.
    faden_->warten([this] { faden_->schliessen(); });
    offen_ = false;
}

void QtSeriellerPort::senden(std::string_view bytes) {
    // The bytes are copied into the job because the view may not outlive this call. No waiting
    // happens here, so send problems appear only as events.
    faden_->auftrag([this, b = std::string(bytes)] { faden_->senden(b); });
}

size_t QtSeriellerPort::wartend() const {
    std::lock_guard<std::mutex> sperre(datenSperre_);
    return puffer_.size();
}

std::string QtSeriellerPort::lesen(size_t hoechstens) {
    std::lock_guard<std::mutex> sperre(datenSperre_);
    // Takes up to hoechstens bytes from the front. With 10 buffered and hoechstens 4, the first 4
    // are returned and 6 remain; 0 returns an empty string.
    const size_t n = std::min(hoechstens, puffer_.size());
    std::string teil = puffer_.substr(0, n);
    puffer_.erase(0, n);
    return teil;
}

void QtSeriellerPort::empfangLeeren() {
    // Waits, so the buffer is empty on return.
    faden_->warten([this] { faden_->leeren(); });
}

bool QtSeriellerPort::wartenAuf(size_t anzahl, int millisekunden) {
    std::unique_lock<std::mutex> sperre(datenSperre_);
    // A negative timeout becomes 0, which only checks the predicate once. The predicate also
    // guards against spurious wake-ups; the result is false if fewer than anzahl bytes arrived in
    // time.
    return neu_.wait_for(sperre, std::chrono::milliseconds(std::max(0, millisekunden)),
                         [&] { return puffer_.size() >= anzahl; });
}

void QtSeriellerPort::beiDatenEmpfang(std::function<void()> behandlung) {
    // rufSperre_ is held while handlers run, so replacing one waits for a running call to finish.
    // A handler that calls beiDatenEmpfang or beiEreignis would block on this non-recursive mutex.
    std::lock_guard<std::mutex> sperre(rufSperre_);
    datenRuf_ = std::move(behandlung);
}

void QtSeriellerPort::beiEreignis(std::function<void(const std::string&)> behandlung) {
    std::lock_guard<std::mutex> sperre(rufSperre_);
    ereignisRuf_ = std::move(behandlung);
}

void QtSeriellerPort::angekommen(std::string bytes) {
    {
        std::lock_guard<std::mutex> sperre(datenSperre_);
        // datenSperre_ is released before notifying and calling the handler, so the handler can
        // call lesen or wartend without blocking.
        puffer_ += bytes;
    }
    neu_.notify_all();
    std::lock_guard<std::mutex> sperre(rufSperre_);
    if (datenRuf_) datenRuf_();
}

void QtSeriellerPort::ereignis(const std::string& meldung) {
    std::lock_guard<std::mutex> sperre(rufSperre_);
    // Called on the port thread, so the handler runs there, not on the caller's thread.
    if (ereignisRuf_) ereignisRuf_(meldung);
}

}  // namespace kelvano
