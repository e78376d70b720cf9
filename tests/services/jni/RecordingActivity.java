import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Stands in for the game's Android activity: records every call the game makes, in order, one line each.
public class RecordingActivity {
    private final List<String> calls = new ArrayList<>();

    public void shareGame(String url) { calls.add("shareGame(" + url + ")"); }

    public void startVibrator(long[] pattern, int repeat) {
        calls.add("startVibrator(" + Arrays.toString(pattern) + ", " + repeat + ")");
    }

    public void showMessage(String message) { calls.add("showMessage(" + message + ")"); }

    public void composeEmail(String address, String subject) {
        calls.add("composeEmail(" + address + ", " + subject + ")");
    }

    // Answers from a thread of its own, as a real host does.
    public void isPad() throws InterruptedException {
        calls.add("isPad()");
        Thread answer = new Thread(() -> sendMessage("SystemCallback", "IsPad", "True"));
        answer.start();
        answer.join();
    }

    // The calls so far as UTF-8 lines, and forgets them.
    public byte[] takeCalls() {
        byte[] out = String.join("\n", calls).getBytes(StandardCharsets.UTF_8);
        calls.clear();
        return out;
    }

    public static native void sendMessage(String receiver, String method, String argument);
}

// A host that lacks most methods and throws from the one it has.
class BrokenActivity {
    public void showMessage(String message) { throw new IllegalStateException("no toast today"); }
}

// A class that declares no native method, so nothing can be registered on it.
class NoBridge {}
